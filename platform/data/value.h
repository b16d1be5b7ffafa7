#pragma once

#include "platform/data/field.h"

#include <QDateTime>

/// Lenient readings of a loose value: NULL, and text that is no number or date, read as "", 0, false or no date.
namespace quvex {

/// Numbers have at most 15 significant digits, flags read "True" or "False", and a date-time at midnight reads as
/// its date alone.
QString asText(const QVariant &value);
double asNumber(const QVariant &value);
/// A fraction is rounded.
qint64 asInteger(const QVariant &value);
bool asFlag(const QVariant &value);
QDateTime asDateTime(const QVariant &value);

/// True for the invalid variant and for an invalid date or time. An empty text is not NULL.
bool isNullValue(const QVariant &value);
/// The field type that holds `value` without loss; Unknown for NULL.
FieldType fieldTypeOf(const QVariant &value);
/// `value` as a field of `type` holds it. Blank text becomes NULL in a field that is not text; text that is no value
/// of the type raises Error.
QVariant convertedTo(FieldType type, const QVariant &value);

/// The wall-clock reading of a date-time as milliseconds since 1970-01-01 00:00, free of any time zone.
qint64 toWallClock(const QDateTime &dateTime);
QDateTime fromWallClock(qint64 milliseconds);

} // namespace quvex
