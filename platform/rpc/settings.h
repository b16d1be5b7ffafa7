#pragma once

#include "platform/core/errors.h"
#include "platform/core/memory_budget.h"

#include <QString>

#include <functional>

namespace quvex::rpc {

inline constexpr int DefaultPort = 9981;
inline constexpr char DefaultModulePath[] = "/RemoteFunction";
inline constexpr qint64 Megabyte = 1024 * 1024;
inline constexpr qint64 LargestReply = 1024 * Megabyte;

enum class Compression { None, Fast, Default, Max };

using quvex::Reserve;

/// A call that got no usable answer: no connection, a time-out, a damaged message. The server may have run it.
class TransportError : public Error
{
public:
    using Error::Error;
};

} // namespace quvex::rpc
