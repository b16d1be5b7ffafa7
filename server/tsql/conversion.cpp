// CAST and CONVERT between T-SQL's types, with its rules of rounding, cutting and refusing, and the styles of dates.

#include "server/tsql/conversion.h"

#include "server/tsql/calendar.h"
#include "server/tsql/decimal.h"
#include "server/tsql/failure.h"
#include "server/tsql/text.h"

#include <charconv>
#include <cmath>

namespace quvex::tsql {

namespace {

/// Up to here a double holds every whole number.
constexpr double LargestExactWhole = 9'007'199'254'740'992.0;

// Quotes at most the first 50 characters of the text, so that a long value does not fill the
// message.
[[noreturn]] void failConversion(const SqlValue &value, const Type &to)
{
    fail("无法将 '" + value.text().substr(0, byteOffset(value.text(), 50)) + "' 转换为 " + to.name());
}

[[noreturn]] void failIncompatible(const Type &from, const Type &to)
{
    fail("Cannot convert " + from.name() + " to " + to.name());
}

// Blank text gives 0, except for a decimal, where std::from_chars finds no digits and the
// conversion is refused. A leading plus is removed because from_chars accepts none, but "+-5"
// keeps it and so fails.
template <typename Number>
Number parseNumber(const SqlValue &value, const Type &to)
{
    std::string_view text = trimmedLeft(trimmedRight(value.text()));
    if (text.empty() && to.kind != Kind::Decimal)
        return 0;
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12abc" fails, and so does "1.5" as a whole number, since
    // parsing stops at the point. The finiteness test refuses "inf" and "nan", which from_chars
    // reads as doubles.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(double(number)))
        failConversion(value, to);
    return number;
}

// A date becomes the days since DayZero with the time as a fraction, so noon of the following day
// is 1.5. toDate() does the reverse.
double toReal(const SqlValue &value, const Type &from, const Type &to)
{
    if (from.isText())
        return parseNumber<double>(value, to);
    if (from.isDate())
        return double(value.integer() - DayZero) / MillisecondsPerDay;
    if (!from.isNumber())
        failIncompatible(from, to);
    return value.real();
}

bool toBit(const SqlValue &value, const Type &from, const Type &to)
{
    if (from.isText() && compareText(value.text(), "true") == 0)
        return true;
    if (from.isText() && compareText(value.text(), "false") == 0)
        return false;
    return toReal(value, from, to) != 0;
}

// Text is parsed as a whole number at once, so '1.5' is refused while the number 1.5 loses its
// fraction and becomes 1. The caller still has to narrow the 64-bit result with checkedWhole().
std::int64_t toWhole(const SqlValue &value, const Type &from, const Type &to)
{
    if (from.isText())
        return parseNumber<std::int64_t>(value, to);
    // Taken directly, because a detour through a double would lose digits above 2^53.
    if (from.isNumber() && value.storage() == SqlValue::Storage::Integer)
        return value.integer();
    const double number = toReal(value, from, to);
    // Written as a negation so that not-a-number fails too. The limit lies just below 2^63, which
    // keeps the cast to a 64-bit integer defined.
    if (!(std::abs(number) < 9.2e18))
        failOverflow(to);
    // A date goes to the nearest day, so 1.5 days become 2, whereas a number is cut towards zero.
    return from.isDate() ? std::llround(number) : std::int64_t(number);
}

double toDecimal(const SqlValue &value, const Type &from, const Type &to)
{
    // Rounding comes before the range check, because it can add a digit: for precision 5 and scale
    // 2 the limit is 1000, and 999.995 rounds to 1000 and is refused.
    const double number = roundToScale(toReal(value, from, to), to.scale);
    if (!(std::abs(number) < std::min(powerOfTen(to.precision - to.scale), LargestExactWhole)))
        failOverflow(to);
    return number;
}

// A number counts days from DayZero, so 0.5 is twelve hours after it. The time of day is kept
// here; convert() drops it when the target is a plain date.
Moment toDate(const SqlValue &value, const Type &from, const Type &to)
{
    if (from.isDate())
        return value.integer();
    if (!from.isText())
        return checkedMoment(DayZero + toReal(value, from, to) * MillisecondsPerDay);
    const std::optional<Moment> moment = parseMoment(value.text());
    if (!moment)
        failConversion(value, to);
    return *moment;
}

// For the bytes 41 42 (hexadecimal), style 1 gives "0x4142", style 2 gives "4142" and every other
// style gives "AB". The detour through QString replaces bytes that are not valid UTF-8.
std::string binaryText(const std::string &bytes, int style)
{
    const QByteArray data = QByteArray::fromStdString(bytes);
    if (style == 1 || style == 2)
        return (style == 1 ? "0x" : "") + data.toHex().toUpper().toStdString();
    return QString::fromUtf8(data).toStdString();
}

// Both convert() and writeDateText() choose the default here, so that they give the same text when
// no style is named.
int dateStyle(const Type &from, int style)
{
    return style != NoStyle ? style : from.kind == Kind::Date ? 23 : 0;
}

std::string wholeText(const SqlValue &value, const Type &from, int style)
{
    switch (from.kind) {
    case Kind::Text:
        return value.text();
    case Kind::Binary:
        return binaryText(value.text(), style);
    case Kind::Decimal:
        return decimalText(value.real(), from.scale);
    case Kind::Float:
        return floatText(value.real());
    case Kind::Date:
    case Kind::DateTime:
        return formatMomentInStyle(value.integer(), dateStyle(from, style));
    default:
        return std::to_string(value.integer());
    }
}

// Length 0 means no limit. A text is cut to fit, 'hello' becoming 'hel' for length 3, but a number
// is refused, since 12345 cut to 123 would be another value.
std::string toText(const SqlValue &value, const Type &from, const Type &to, int style)
{
    std::string text = wholeText(value, from, style);
    if (to.length == 0)
        return text;
    const std::size_t end = byteOffset(text, to.length);
    if (end < text.size() && from.isNumber())
        failOverflow(to);
    text.resize(end);
    // Padding counts characters, not bytes: a single two-byte letter in a length of 5 gets four
    // blanks.
    if (to.padded)
        text.append(to.length - std::min<std::size_t>(to.length, characterCount(text)), ' ');
    return text;
}

// A text never has more characters than bytes, so the cheap byte test settles most short values
// before any counting. Trailing blanks of a text do not count, so 'abc  ' fits a length of 3 and
// convert() then cuts them off; for binary every byte counts.
bool isTooLong(const SqlValue &value, const Type &to)
{
    const auto length = std::size_t(to.length);
    if (length == 0 || value.text().size() <= length)
        return false;
    return to.kind == Kind::Binary || characterCount(trimmedRight(value.text())) > length;
}

[[noreturn]] void failDivisionByZero()
{
    fail("除数不能为零");
}

// Works in 64 bits, where the builtins report overflow, and then narrows to the result's kind:
// 2147483647 + 1 succeeds as a 64-bit sum but is refused for an INT.
std::int64_t calculateWhole(char operation, std::int64_t left, std::int64_t right, const Type &result)
{
    std::int64_t number = 0;
    bool overflow = false;
    switch (operation) {
    case '+':
        overflow = __builtin_add_overflow(left, right, &number);
        break;
    case '-':
        overflow = __builtin_sub_overflow(left, right, &number);
        break;
    case '*':
        overflow = __builtin_mul_overflow(left, right, &number);
        break;
    // The bit operations skip the range check, because two operands within a kind's range give a
    // result within it.
    case '&':
        return left & right;
    case '|':
        return left | right;
    case '^':
        return left ^ right;
    default:
        if (right == 0)
            failDivisionByZero();
        // The quotient is taken as 0 - left, so the subtraction and the range check report the
        // overflow: for an INT, -2147483648 / -1 gives 2147483648, which is refused. The remainder
        // by -1 is 0.
        if (right == -1) // the smallest number would trap
            return operation == '/' ? calculateWhole('-', 0, left, result) : 0;
        return operation == '/' ? left / right : left % right;
    }
    if (overflow)
        failOverflow(result);
    return checkedWhole(number, result.kind);
}

double calculateReal(char operation, double left, double right, int scale)
{
    if (operation == '+')
        return left + right;
    if (operation == '-')
        return left - right;
    if (operation == '*')
        return left * right;
    if (right == 0)
        failDivisionByZero();
    if (operation == '/')
        return left / right;
    // The remainder is taken between whole units of the scale. At scale 1, 0.3 % 0.1 becomes 3 % 1
    // = 0, whereas fmod on the doubles themselves gives almost 0.1.
    const double factor = powerOfTen(scale);
    return std::fmod(std::round(left * factor), std::round(right * factor)) / factor;
}

} // namespace

// The target's kind picks the path, and each path returns the storage that this kind uses:
// integers for bits, whole numbers and dates, doubles for decimals and floats. NULL stays NULL for
// every pair of types, and `style` matters only for a text target.
SqlValue convert(const SqlValue &value, const Type &from, const Type &to, int style)
{
    if (value.isNull())
        return {};
    switch (to.kind) {
    case Kind::Bit:
        return SqlValue::ofInteger(toBit(value, from, to));
    case Kind::TinyInt:
    case Kind::SmallInt:
    case Kind::Int:
    case Kind::BigInt:
        return SqlValue::ofInteger(checkedWhole(toWhole(value, from, to), to.kind));
    case Kind::Decimal:
        return SqlValue::ofReal(toDecimal(value, from, to));
    case Kind::Float:
        return SqlValue::ofReal(toReal(value, from, to));
    case Kind::Date:
        return SqlValue::ofInteger(startOfDay(toDate(value, from, to)));
    case Kind::DateTime:
        return SqlValue::ofInteger(toDate(value, from, to));
    case Kind::Text:
        return SqlValue::ofText(toText(value, from, to, style));
    // Depends on the order of Kind: whatever comes after Text is refused. The bytes are then cut
    // to the length, where 0 means no limit.
    case Kind::Binary:
        if (from.kind > Kind::Text)
            failIncompatible(from, to);
        return SqlValue::ofBinary(value.text().substr(0, to.length ? to.length : std::string::npos));
    default:
        return value;
    }
}

std::string_view writeDateText(Moment moment, const Type &from, const Type &to, int style,
                               std::span<char, MaxStyledBytes> buffer)
{
    // The view that is returned points into `buffer`, so it lasts no longer than the buffer does.
    const std::size_t size = writeMomentInStyle(moment, dateStyle(from, style), buffer);
    const auto length = std::size_t(to.length);
    if (length == 0)
        return {buffer.data(), size};
    // The text is ASCII, so that each character is a byte.
    if (to.padded && size < length)
        std::fill(buffer.begin() + size, buffer.begin() + length, ' ');
    // For a padded type the buffer holds `length` valid bytes in both cases, either filled up with
    // blanks or from a longer text that is cut here.
    return {buffer.data(), to.padded ? length : std::min(size, length)};
}

SqlValue convertToStore(const SqlValue &value, const Type &from, const Type &to, const std::string &place)
{
    // The length is tested first because convert() would cut the text silently. Errors of either
    // step are thrown again with the place in front and their number kept, so that an overflow can
    // still be told from other errors.
    try {
        if (isTooLong(value, to))
            fail("内容过长，最多 " + std::to_string(to.length) + " 个字符");
        return convert(value, from, to);
    } catch (const SqlError &error) {
        throw SqlError(place + ": " + error.what(), 0, error.number());
    }
}

bool fitsUnchanged(const Type &from, const Type &to)
{
    if (from.kind == Kind::Null || to.kind == Kind::Null)
        return true;
    switch (to.kind) {
    case Kind::Text:
    case Kind::Binary:
        // A source of length 0 is unlimited and so fits only an unlimited target. A padded target
        // never qualifies, since values may need blanks added.
        return from.kind == to.kind && !to.padded && (to.length == 0 || (from.length > 0 && from.length <= to.length));
    // Both sides of the point must fit: precision 5 and scale 2 fits 7 and 3, with 3 digits before
    // the point against 4, but not 5 and 3, which leaves only 2. Whole numbers do not qualify,
    // being stored as integers and not as doubles.
    case Kind::Decimal:
        return from.kind == Kind::Decimal && from.scale <= to.scale
               && from.precision - from.scale <= to.precision - to.scale;
    case Kind::Float:
        return from.kind == Kind::Decimal || from.kind == Kind::Float;
    case Kind::Date:
    case Kind::DateTime:
        return from.isDate() && from.kind <= to.kind;
    // Depends on Kind listing the narrower whole kinds before the wider ones, as the case above
    // depends on Date coming before DateTime.
    default:
        return from.isWhole() && from.kind <= to.kind;
    }
}

// Kinds not named here pass unchecked. TINYINT is unsigned, so -1 and 256 are both refused.
std::int64_t checkedWhole(std::int64_t number, Kind kind)
{
    if ((kind == Kind::Int && !std::in_range<std::int32_t>(number))
        || (kind == Kind::SmallInt && !std::in_range<std::int16_t>(number))
        || (kind == Kind::TinyInt && !std::in_range<std::uint8_t>(number)))
        failOverflow({kind});
    return number;
}

double checkedReal(double number)
{
    if (!std::isfinite(number))
        failOverflow({Kind::Float});
    return number;
}

void failOverflow(const Type &type)
{
    throw SqlError("数值超出 " + type.name() + " 的范围", 0, SqlError::Overflow);
}

// The type of the result, not of the operands, decides between whole and real arithmetic. Floats
// are returned unrounded; the steps after that apply to decimals.
SqlValue calculate(char operation, const SqlValue &left, const SqlValue &right, const Type &result)
{
    if (result.isWhole())
        return SqlValue::ofInteger(calculateWhole(operation, left.integer(), right.integer(), result));
    const double number = checkedReal(calculateReal(operation, left.real(), right.real(), result.scale));
    if (result.kind == Kind::Float)
        return SqlValue::ofReal(number);
    // A quotient is cut, not rounded, so that a later ROUND does not round twice. That takes a digit to spare.
    if (operation == '/' && exactScale(number, result.scale + 1) > result.scale)
        return SqlValue::ofReal(truncateToScale(number, result.scale));
    // A difference is only as exact as its larger term.
    const bool isSum = operation == '+' || operation == '-';
    // In 10000000.1 - 10000000 the doubles give 0.0999999996. Judged by the larger term, a scale
    // of 10 shrinks to 7 and the result rounds to 0.1; judged by the small difference, all ten
    // digits would be kept, and the error with them.
    const double magnitude =
        isSum ? std::max({std::abs(left.real()), std::abs(right.real()), std::abs(number)}) : number;
    return SqlValue::ofReal(roundToScale(number, exactScale(magnitude, result.scale)));
}

// A null variant gives the default type, which callers recognise as Kind::Null. Unsigned 32-bit
// and wider integers become BIGINT, because they may exceed an INT, and a type not listed is
// treated as text.
Type typeOf(const QVariant &variant)
{
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return {Kind::Bit};
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {Kind::Int};
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {Kind::BigInt};
    case QMetaType::Double:
    case QMetaType::Float:
        return {Kind::Float};
    case QMetaType::QDate:
        return {Kind::Date};
    case QMetaType::QDateTime:
        return {Kind::DateTime};
    case QMetaType::QByteArray:
        return {Kind::Binary};
    default:
        return Type::text();
    }
}

SqlValue fromVariant(const QVariant &variant)
{
    const Type type = typeOf(variant);
    if (type.kind == Kind::Null)
        return {};
    if (type.isWhole())
        return SqlValue::ofInteger(variant.toLongLong());
    if (type.kind == Kind::Float)
        return SqlValue::ofReal(checkedReal(variant.toDouble()));
    if (type.kind == Kind::Binary)
        return SqlValue::ofBinary(variant.toByteArray().toStdString());
    if (type.isText())
        return SqlValue::ofText(variant.toString().toStdString());
    // Dates and date-times remain here; an invalid one becomes NULL.
    const QDateTime time = variant.toDateTime();
    if (!time.date().isValid())
        return {};
    // Counts from the calendar date and the time of day instead of asking for the time since the
    // epoch, so that no time zone or daylight saving shifts what the clock showed: 1970-01-02
    // 01:00 is one day and 3600000 milliseconds.
    const double days = double(QDate(1970, 1, 1).daysTo(time.date()));
    return SqlValue::ofInteger(checkedMoment(days * MillisecondsPerDay + time.time().msecsSinceStartOfDay()));
}

QVariant toVariant(const SqlValue &value, const Type &type)
{
    const Cell cell{value.isNull(), type.isWhole() || type.isDate() ? value.integer() : 0, value.real(), value.text()};
    return toVariant(cell, describeColumn({}, type));
}

} // namespace quvex::tsql
