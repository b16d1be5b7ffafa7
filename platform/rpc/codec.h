#pragma once

#include "platform/rpc/settings.h"
#include "platform/rpc/value.h"

namespace quvex::rpc {

/// A value as bytes: its type's tag and its content, little-endian. A date-time travels as its wall-clock reading.
QByteArray encode(const Value &value);
/// Throws TransportError unless the bytes are exactly one value.
Value decode(QByteArrayView bytes);

/// What a client asks for.
struct Call
{
    QString function;
    Record parameters;
};

QByteArray encodeCall(const QString &function, const Record &parameters);
/// The memory that the values take as they are read is told to `reserve`, or else to the thread's MemoryBudget, so
/// that a caller can bound it.
Call decodeCall(QByteArrayView bytes, const Reserve &reserve = {});

/// The value as JSON text: records as objects, date-times in ISO 8601 marked as UTC, bytes in Base64.
QString toJson(const Value &value);
/// JSON text as a value; whole numbers become large integers.
Value fromJson(const QString &json);

} // namespace quvex::rpc
