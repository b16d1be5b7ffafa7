#pragma once

#include "platform/core/errors.h"

#include <QString>

#include <functional>

namespace quvex::rpc {

inline constexpr int DefaultPort = 9981;
inline constexpr char DefaultModulePath[] = "/RemoteFunction";
inline constexpr qint64 Megabyte = 1024 * 1024;
inline constexpr qint64 LargestReply = 1024 * Megabyte;

enum class Compression { None, Fast, Default, Max };

/// Asked before reading a message takes `bytes` more memory, which it refuses by throwing; told with negative bytes of
/// what is given back.
using Reserve = std::function<void(qsizetype bytes)>;

/// A call that got no usable answer: no connection, a time-out, a damaged message. The server may have run it.
class TransportError : public Error
{
public:
    using Error::Error;
};

} // namespace quvex::rpc
