/*
 * Reads loosely typed variants as text, numbers, flags and dates, and converts them to the type of
 * a field. The parsing helpers return an empty result when a value has no such reading. The
 * lenient functions turn that into 0, false or an invalid date, while convertedTo raises Error for
 * it unless the text is blank. fieldTypeOf sorts variants by what they hold and picks the path for
 * text, integers and dates. The last two functions turn a date-time into wall-clock milliseconds
 * and back.
 */
#include "platform/data/value.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/os.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace quvex {
namespace {

constexpr qint64 MillisecondsPerDay = 86'400'000;
constexpr qint64 JulianDayOf1970 = 2'440'588;

// Gives a time without a date a fixed day, so that equal times make equal date-times.
QDateTime onFirstDay(QTime time)
{
    return QDateTime(QDate(1900, 1, 1), time);
}

// Infinity and NaN count as no number, so callers can round or compare the result without checking
// for them.
std::optional<double> parsedNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<qint64> parsedInteger(const QVariant &value)
{
    // A long key must not pass through a double, which would lose its last digits.
    if (fieldTypeOf(value) != FieldType::Float) {
        // 558568047640711170 shows the loss: doubles of that size are 64 apart. Text such as
        // "12.6" fails here and goes on to the double below.
        bool ok = false;
        const qint64 integer = value.toLongLong(&ok);
        if (ok)
            return integer;
    }
    const std::optional<double> number = parsedNumber(value);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. From 2^63 on the result would
    // not fit, so the value counts as no integer.
    return number && std::abs(*number) < 0x1p63 ? std::optional<qint64>(std::llround(*number)) : std::nullopt;
}

// A number is tried first, and any but 0 is true, so "-1" is true. Otherwise the words true and
// false are accepted in any case and with blanks around them; "yes" has no reading.
std::optional<bool> parsedFlag(const QVariant &value)
{
    if (const std::optional<double> number = parsedNumber(value))
        return *number != 0;
    const QString word = value.toString().trimmed().toLower();
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

// Date and time are both optional: "2026-3-1" is midnight of that day, and "7:05" is 07:05 on
// 1900-01-01. A group that took no part reads as 0.
QDateTime parsedDateTime(const QString &text)
{
    static const QRegularExpression pattern(R"(^\s*(?:(\d{4})[-/](\d\d?)[-/](\d\d?))?[ T]?)"
                                            R"((?:(\d\d?):(\d\d?)(?::(\d\d?)(?:\.(\d{1,3})\d*)?)?)?\s*$)");
    const QRegularExpressionMatch match = pattern.match(text);
    const auto part = [&](int group) { return match.capturedView(group).toInt(); };
    // The fraction is padded on the right, so ".5" is 500 ms and not 5; digits after the third are
    // dropped.
    const QTime time(part(4), part(5), part(6), match.captured(7).leftJustified(3, '0').toInt());
    // Catches an hour such as 25. An impossible date needs no check, as the date-time made from it
    // is invalid.
    if (!time.isValid())
        return {};
    if (match.hasCaptured(1))
        return QDateTime(QDate(part(1), part(2), part(3)), time);
    // Blank text and text that does not match arrive here with a valid 00:00, so the hour group
    // tells whether there was a time at all.
    return match.hasCaptured(4) ? onFirstDay(time) : QDateTime();
}

/// NULL when `value` is no value of the type.
QVariant tryConverting(FieldType type, const QVariant &value)
{
    const auto loose = [](const auto &optional) { return optional ? QVariant(*optional) : QVariant(); };
    switch (type) {
    case FieldType::Boolean:
        return loose(parsedFlag(value));
    case FieldType::Integer: {
        const std::optional<qint64> integer = parsedInteger(value);
        // 3000000000 is an integer but no int, and is refused rather than cut.
        return integer && std::in_range<int>(*integer) ? QVariant(int(*integer)) : QVariant();
    }
    case FieldType::LargeInt:
        return loose(parsedInteger(value));
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Decimal:
        return loose(parsedNumber(value));
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        const QDateTime dateTime = asDateTime(value);
        if (!dateTime.isValid())
            return {};
        // Dates and times stay date-times: a date at the start of its day, a time on the fixed
        // day.
        if (type == FieldType::Date)
            return dateTime.date().startOfDay();
        return type == FieldType::Time ? onFirstDay(dateTime.time()) : dateTime;
    }
    case FieldType::Blob:
    case FieldType::DataSet:
        return value.toByteArray();
    case FieldType::Text:
        return asText(value);
    case FieldType::Unknown:
        break;
    }
    return value;
}

} // namespace

// In Qt 6, isNull of a variant does not ask the value inside, so without these cases an invalid
// date would pass for a value.
bool isNullValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return value.isNull();
    }
}

FieldType fieldTypeOf(const QVariant &value)
{
    if (isNullValue(value))
        return FieldType::Unknown;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
        return FieldType::Integer;
    // An unsigned int can exceed the largest int, which an unsigned short cannot.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return FieldType::LargeInt;
    case QMetaType::Float:
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Text;
    }
}

QString asText(const QVariant &value)
{
    switch (fieldTypeOf(value)) {
    case FieldType::Unknown:
        return {};
    case FieldType::Boolean:
        return value.toBool() ? "True" : "False";
    case FieldType::Float:
        return numberToText(value.toDouble());
    case FieldType::Time:
        return value.toTime().toString("HH:mm:ss");
    case FieldType::Date:
    case FieldType::DateTime: {
        // Milliseconds are not shown: 12:30:15.250 reads as 12:30:15. Only exact midnight drops
        // the time.
        const QDateTime dateTime = value.toDateTime();
        return dateTime.toString(dateTime.time() == QTime(0, 0) ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss");
    }
    default:
        return value.toString();
    }
}

double asNumber(const QVariant &value)
{
    return parsedNumber(value).value_or(0);
}

qint64 asInteger(const QVariant &value)
{
    return parsedInteger(value).value_or(0);
}

bool asFlag(const QVariant &value)
{
    return parsedFlag(value).value_or(false);
}

// A number is no date here, so convertedTo refuses one for a date field.
QDateTime asDateTime(const QVariant &value)
{
    switch (fieldTypeOf(value)) {
    case FieldType::Date:
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Time:
        return onFirstDay(value.toTime());
    case FieldType::Text:
        return parsedDateTime(value.toString());
    default:
        return {};
    }
}

QVariant convertedTo(FieldType type, const QVariant &value)
{
    if (isNullValue(value))
        return {};
    QVariant converted = tryConverting(type, value);
    // Blank text fails to convert to a number, flag or date and ends as NULL, while "abc" raises
    // Error. A Text field keeps its blanks, because that conversion gives a valid variant.
    if (!converted.isValid() && !asText(value).trimmed().isEmpty()) {
        const char *kind = isTemporal(type) ? "日期或时间" : type == FieldType::Boolean ? "逻辑值" : "数值";
        throw Error(QString("“%1”不是有效的%2").arg(asText(value), kind));
    }
    return converted;
}

qint64 toWallClock(const QDateTime &dateTime)
{
    // Built from the date and time as they read, not from the epoch, so no zone offset or daylight
    // saving enters.
    return (dateTime.date().toJulianDay() - JulianDayOf1970) * MillisecondsPerDay
           + dateTime.time().msecsSinceStartOfDay();
}

// A list or an export makes a date-time for each of its cells.
Q_CONSTRUCTOR_FUNCTION(rememberTimeZone)

QDateTime fromWallClock(qint64 milliseconds)
{
    // Without multiplying back, which overflows for the earliest moments a stream can hold.
    qint64 days = milliseconds / MillisecondsPerDay;
    // Division truncates toward zero: -1 gives day 0 and time -1, which the next step turns into
    // day -1 and 86,399,999 ms.
    qint64 time = milliseconds % MillisecondsPerDay;
    if (time < 0) {
        --days;
        time += MillisecondsPerDay;
    }
    return QDateTime(QDate::fromJulianDay(JulianDayOf1970 + days), QTime::fromMSecsSinceStartOfDay(int(time)));
}

} // namespace quvex
