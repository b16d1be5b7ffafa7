// Dates and times as wall-clock milliseconds since 1970: reading and writing them in T-SQL's styles, and DATEADD,
// DATEDIFF and DATEPART on the Gregorian calendar.

#include "server/tsql/calendar.h"

#include "server/tsql/failure.h"
#include "server/tsql/text.h"

#include <array>
#include <chrono>
#include <map>

namespace quvex::tsql {

namespace {

namespace chrono = std::chrono;

// Converts between a count of milliseconds and calendar fields, and builds the reading, writing
// and arithmetic of dates on that. toMoment() checks the fields and toCalendar() splits a count
// again; both treat moments before 1970 as negative numbers, which is why divisions round down.
// Reading goes through MomentReader, which eats the text from the front and leaves the final check
// to toMoment(). Writing walks a pattern field by field, with a shortcut for the ISO styles. Date
// arithmetic has two ways, one for parts made of months and one for parts of fixed length.
constexpr int LastYear = 9999;

// Rounds down instead of towards zero, for a positive divisor. The millisecond before 1970 is -1:
// -1 / 86400000 is 0 with a negative remainder, so the result is day -1 and not day 0.
std::int64_t floorDivide(std::int64_t number, std::int64_t divisor)
{
    return number / divisor - (number % divisor < 0);
}

std::int64_t dayNumber(Moment moment)
{
    return floorDivide(moment, MillisecondsPerDay);
}

// The added 4 moves the change of number to Sunday: day 2, a Saturday, gives 6 / 7 = 0, and day 3
// gives 7 / 7 = 1.
std::int64_t weekNumber(Moment moment)
{
    return floorDivide(dayNumber(moment) + 4, 7); // 1970-01-01 was a Thursday
}

// Months counted from January of year 0, so that adding months and taking differences is plain
// arithmetic. January 2024 is 2024 * 12 + 0 = 24288.
std::int64_t monthNumber(Moment moment)
{
    const CalendarTime time = toCalendar(moment);
    return time.year * 12 + time.month - 1;
}

// The month must be 1 to 12; February follows the leap years, with 29 days in 2024.
int daysInMonth(int year, int month)
{
    return int(unsigned((chrono::year(year) / month / chrono::last).day()));
}

/// 0 for the parts that have a fixed length.
int monthsIn(DatePart part)
{
    return part == DatePart::Year ? 12 : part == DatePart::Quarter ? 3 : part == DatePart::Month ? 1 : 0;
}

Moment millisecondsIn(DatePart part)
{
    switch (part) {
    case DatePart::Week:
        return 7 * MillisecondsPerDay;
    case DatePart::Hour:
        return 3'600'000;
    case DatePart::Minute:
        return 60'000;
    case DatePart::Second:
        return 1000;
    case DatePart::Millisecond:
        return 1;
    // DayOfYear, Day and Weekday all move by whole days. The parts made of months would land here
    // too, so callers must ask monthsIn() first.
    default:
        return MillisecondsPerDay;
    }
}

[[noreturn]] void failOutOfRange()
{
    fail("日期超出范围");
}

// Holds a view, so the text must outlive the reader. Each step removes what it understood from
// m_rest, and a reader can be used once.
class MomentReader
{
public:
    explicit MomentReader(std::string_view text) : m_rest(trimmedLeft(trimmedRight(text))) {}

    std::optional<Moment> read()
    {
        // A colon within the first three characters means a time without a date, as in '9:30' or
        // '09:30'. Its date stays at the defaults of CalendarTime, 1900-01-01, which an empty text
        // gives too.
        const bool timeOnly = m_rest.substr(0, 3).find(':') != std::string_view::npos;
        if (!m_rest.empty() && !timeOnly && !readDate())
            return {};
        if (!m_rest.empty() && !((timeOnly || skip(" T")) && readTime()))
            return {};
        // Anything left over refuses the whole text. The fields have only been read so far;
        // toMoment() turns down days such as 2024-02-30.
        return m_rest.empty() ? toMoment(m_time) : std::nullopt;
    }

private:
    bool readDate()
    {
        if (readDigits(m_time.year, 4) != 4)
            return false;
        // With separators, month and day may have one digit. Without them both need two, since
        // nothing else shows where the month ends.
        if (skip("-/."))
            return readDigits(m_time.month, 2) && skip("-/.") && readDigits(m_time.day, 2);
        return readDigits(m_time.month, 2) == 2 && readDigits(m_time.day, 2) == 2;
    }

    bool readTime()
    {
        m_rest = trimmedLeft(m_rest);
        if (!readDigits(m_time.hour, 2) || !skip(":") || !readDigits(m_time.minute, 2))
            return false;
        if (skip(":") && !readDigits(m_time.second, 2))
            return false;
        if (skip(".:")) {
            // The digits are a fraction, so missing ones count as zeros: '.5' reads 5 and becomes
            // 500, '.05' becomes 50.
            for (int digits = readDigits(m_time.millisecond, 3); digits < 3; ++digits)
                m_time.millisecond *= 10;
            // Up to four more digits are read and dropped, so that '.1234567' is accepted and
            // gives 123 milliseconds.
            int finer = 0;
            readDigits(finer, 4);
        }
        return true;
    }

    // Returns how many digits were read, and sets the number to 0 if there were none. The limit is
    // what splits '20240131' into 2024, 01 and 31.
    int readDigits(int &number, int most)
    {
        int count = 0;
        for (number = 0; count < most && !m_rest.empty() && m_rest[0] >= '0' && m_rest[0] <= '9'; ++count) {
            number = number * 10 + (m_rest[0] - '0');
            m_rest.remove_prefix(1);
        }
        return count;
    }

    bool skip(std::string_view oneOf)
    {
        const bool found = !m_rest.empty() && oneOf.find(m_rest[0]) != std::string_view::npos;
        // The bool counts as 0 or 1, so one character is removed only when it matched.
        m_rest.remove_prefix(found);
        return found;
    }

    std::string_view m_rest;
    CalendarTime m_time;
};

/// Writes at `out` one field of `width` letters, such as "yyyy" or "MM", and returns where it ends: at most
/// max(width, 10) bytes on.
char *writeField(char *out, const CalendarTime &time, char letter, std::size_t width)
{
    // Pads with zeros up to the width but never cuts, so 'd' writes 15 in full. The two branches
    // for widths 2 and 4 are shortcuts; the array below suffices because a 32-bit number has at
    // most 10 digits.
    const auto digits = [&](int number) { // never negative
        if (width == 2 && unsigned(number) < 100) {
            *out++ = char('0' + number / 10);
            *out++ = char('0' + number % 10);
            return out;
        }
        if (width == 4 && unsigned(number) < 10000) {
            for (int unit : {1000, 100, 10, 1})
                *out++ = char('0' + number / unit % 10);
            return out;
        }
        std::array<char, 10> reversed;
        std::size_t size = 0;
        auto rest = unsigned(number);
        do {
            reversed[size++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        out = std::fill_n(out, width - std::min(width, size), '0');
        while (size > 0)
            *out++ = reversed[--size];
        return out;
    };
    const auto copied = [&](std::string_view text) { return std::copy(text.begin(), text.end(), out); };
    switch (letter) {
    case 'y':
        return digits(width > 2 ? time.year : time.year % 100);
    case 'M':
        // Three letters per month, so March starts at (3 - 1) * 3 = 6. A longer run of M still
        // writes three letters.
        if (width > 2)
            return copied(std::string_view("JanFebMarAprMayJunJulAugSepOctNovDec").substr((time.month - 1) * 3, 3));
        return digits(time.month);
    case 'd':
        return digits(time.day);
    case 'H':
        return digits(time.hour);
    case 'h':
        // Maps 0 to 12 and 13 to 1: (0 + 11) % 12 + 1 = 12 and (13 + 11) % 12 + 1 = 1.
        return digits((time.hour + 11) % 12 + 1);
    case 'm':
        return digits(time.minute);
    case 's':
        return digits(time.second);
    case 'f': {
        const char fraction[] = {char('0' + time.millisecond / 100), char('0' + time.millisecond / 10 % 10),
                                 char('0' + time.millisecond % 10)};
        // Takes the leading digits, as a fraction needs: 7 milliseconds are '007' for 'fff' and
        // '0' for 'f'.
        return copied({fraction, std::min<std::size_t>(width, 3)});
    }
    case 't':
        return copied(time.hour < 12 ? "AM" : "PM");
    default:
        // Separators end up here and are written as often as they stand. So is a capital 'T',
        // unlike the 't' for AM and PM.
        return std::fill_n(out, width, letter);
    }
}

/// The width of the field that begins `pattern`.
std::size_t fieldWidth(std::string_view pattern)
{
    return std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
}

} // namespace

std::optional<DatePart> datePartNamed(std::string_view name)
{
    using enum DatePart;
    static const std::map<std::string, DatePart> parts = {
        {"YEAR", Year},     {"YYYY", Year},     {"YY", Year},     {"QUARTER", Quarter},
        {"QQ", Quarter},    {"Q", Quarter},     {"MONTH", Month}, {"MM", Month},
        {"M", Month},       {"DAY", Day},       {"DD", Day},      {"DAYOFYEAR", DayOfYear},
        {"DY", DayOfYear},  {"D", Day},         {"WEEK", Week},   {"WK", Week},
        {"WW", Week},       {"DW", Weekday},    {"HOUR", Hour},   {"WEEKDAY", Weekday},
        {"HH", Hour},       {"MINUTE", Minute}, {"MI", Minute},   {"N", Minute},
        {"SECOND", Second}, {"SS", Second},     {"S", Second},    {"MILLISECOND", Millisecond},
        {"MS", Millisecond}};
    // The keys are in capitals, so the name is matched whatever its case.
    const auto found = parts.find(upperCase(name));
    return found == parts.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Moment> toMoment(const CalendarTime &time)
{
    const auto within = [](int number, int first, int last) { return number >= first && number <= last; };
    // The order matters: the month is known to be valid before daysInMonth() is asked about it.
    if (!within(time.year, 1, LastYear) || !within(time.month, 1, 12)
        || !within(time.day, 1, daysInMonth(time.year, time.month)) || !within(time.hour, 0, 23)
        || !within(time.minute, 0, 59) || !within(time.second, 0, 59) || !within(time.millisecond, 0, 999))
        return {};
    const chrono::sys_days day = chrono::year(time.year) / time.month / time.day;
    return day.time_since_epoch().count() * MillisecondsPerDay
           + ((time.hour * 60 + time.minute) * 60 + time.second) * 1000 + time.millisecond;
}

CalendarTime toCalendar(Moment moment)
{
    const chrono::year_month_day date{chrono::sys_days(chrono::days(dayNumber(moment)))};
    // From 0 to 86399999 even before 1970, because startOfDay() rounds down; so it fits an int and
    // the fields are never negative.
    const int time = int(moment - startOfDay(moment));
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
            time / 3'600'000, time / 60'000 % 60,          time / 1000 % 60,
            time % 1000};
}

Moment startOfDay(Moment moment)
{
    return dayNumber(moment) * MillisecondsPerDay;
}

// Takes a double so that callers can pass sums and products that would overflow a Moment. The
// range is tested before rounding, and the negated condition also refuses NaN.
Moment checkedMoment(double milliseconds)
{
    static const Moment first = *toMoment({1, 1, 1});
    static const Moment last = *toMoment({LastYear, 12, 31, 23, 59, 59, 999});
    if (!(milliseconds >= double(first) && milliseconds <= double(last)))
        failOutOfRange();
    return std::llround(milliseconds);
}

std::optional<Moment> parseMoment(std::string_view text)
{
    return MomentReader(text).read();
}

std::string formatMoment(Moment moment, std::string_view pattern)
{
    const CalendarTime time = toCalendar(moment);
    std::string text;
    text.reserve(pattern.size());
    while (!pattern.empty()) {
        const std::size_t width = fieldWidth(pattern);
        const std::size_t size = text.size();
        // Makes room for the longest field writeField() may write, then cuts the text back to
        // where it ended.
        text.resize(size + std::max<std::size_t>(width, 10));
        text.resize(std::size_t(writeField(text.data() + size, time, pattern[0], width) - text.data()));
        pattern.remove_prefix(width);
    }
    return text;
}

namespace {

/// The pattern of a style of CONVERT, or nothing.
std::string_view stylePattern(int style)
{
    switch (style) {
    case 0:
        return "MMM dd yyyy hh:mmtt";
    case 8:
    case 24:
    case 108:
        return "HH:mm:ss";
    case 11:
        return "yy/MM/dd";
    case 12:
        return "yyMMdd";
    case 20:
    case 120:
        return "yyyy-MM-dd HH:mm:ss";
    case 21:
    case 121:
        return "yyyy-MM-dd HH:mm:ss.fff";
    case 23:
        return "yyyy-MM-dd";
    case 102:
        return "yyyy.MM.dd";
    case 111:
        return "yyyy/MM/dd";
    case 112:
        return "yyyyMMdd";
    case 126:
        return "yyyy-MM-ddTHH:mm:ss.fff";
    default:
        return {};
    }
}

/// The length of a style that writes the beginning of "yyyy-MM-dd HH:mm:ss.fff", or 0.
std::size_t isoLength(int style)
{
    // 10, 19 and 23 are the lengths up to the day, the second and the millisecond; writeIso()
    // relies on these cut points.
    switch (style) {
    case 20:
    case 120:
        return 19;
    case 21:
    case 121:
    case 126:
        return 23;
    case 23:
        return 10;
    default:
        return 0;
    }
}

/// As the pattern of such a style writes it, but without reading the pattern: long lists write a date on every row.
std::size_t writeIso(const CalendarTime &time, char beforeTime, std::size_t length, char *out)
{
    const auto twoDigits = [&](std::size_t at, int number) {
        out[at] = char('0' + number / 10);
        out[at + 1] = char('0' + number % 10);
    };
    twoDigits(0, time.year / 100);
    twoDigits(2, time.year % 100);
    out[4] = '-';
    twoDigits(5, time.month);
    out[7] = '-';
    twoDigits(8, time.day);
    if (length > 10) {
        out[10] = beforeTime;
        twoDigits(11, time.hour);
        out[13] = ':';
        twoDigits(14, time.minute);
        out[16] = ':';
        twoDigits(17, time.second);
    }
    if (length > 19) {
        out[19] = '.';
        out[20] = char('0' + time.millisecond / 100);
        twoDigits(21, time.millisecond % 100);
    }
    return length;
}

} // namespace

std::string formatMomentInStyle(Moment moment, int style)
{
    std::array<char, MaxStyledBytes> buffer;
    return {buffer.data(), writeMomentInStyle(moment, style, buffer)};
}

std::size_t writeMomentInStyle(Moment moment, int style, std::span<char, MaxStyledBytes> buffer)
{
    std::string_view pattern = stylePattern(style);
    if (pattern.empty())
        failUnsupported("CONVERT style " + std::to_string(style));
    // A field of digits takes at most 10 bytes and any other its letters: no pattern takes more than 6 * 10 + 23.
    const CalendarTime time = toCalendar(moment);
    // A year of more than four digits would not fit the fixed places, so it takes the way through
    // the pattern, where the field can grow.
    if (const std::size_t length = isoLength(style); length > 0 && time.year >= 0 && time.year <= LastYear)
        return writeIso(time, style == 126 ? 'T' : ' ', length, buffer.data());
    char *out = buffer.data();
    while (!pattern.empty()) {
        const std::size_t width = fieldWidth(pattern);
        out = writeField(out, time, pattern[0], width);
        pattern.remove_prefix(width);
    }
    if (style == 0) { // fills the day and the hour with blanks
        // Positions 4 and 12 are the first digits of the day and the hour in 'MMM dd yyyy
        // hh:mmtt': 'Jan 05 2024 09:07AM' becomes 'Jan  5 2024  9:07AM'.
        for (const std::size_t position : {4, 12})
            buffer[position] = buffer[position] == '0' ? ' ' : buffer[position];
    }
    return std::size_t(out - buffer.data());
}

int datePart(DatePart part, Moment moment)
{
    const CalendarTime time = toCalendar(moment);
    switch (part) {
    case DatePart::Year:
        return time.year;
    case DatePart::Quarter:
        return (time.month + 2) / 3;
    case DatePart::Month:
        return time.month;
    case DatePart::Day:
        return time.day;
    case DatePart::DayOfYear:
    case DatePart::Week:
        // Counts the boundaries since January 1 and adds 1, so the week that holds January 1 is
        // week 1, however short. If toMoment() refuses the year, the moment is compared with
        // itself and the result is 1.
        return int(dateDifference(part, toMoment({time.year}).value_or(moment), moment)) + 1;
    case DatePart::Weekday:
        // Sunday is 1 and Saturday 7. For 1970-01-01 this is 0 + 4 - 0 + 1 = 5, a Thursday.
        return int(dayNumber(moment) + 4 - weekNumber(moment) * 7) + 1;
    case DatePart::Hour:
        return time.hour;
    case DatePart::Minute:
        return time.minute;
    case DatePart::Second:
        return time.second;
    default:
        return time.millisecond;
    }
}

Moment dateAdd(DatePart part, std::int64_t count, Moment moment)
{
    if (monthsIn(part) == 0)
        return checkedMoment(double(moment) + double(count) * double(millisecondsIn(part)));

    const double month = double(monthNumber(moment)) + double(count) * monthsIn(part);
    // Tested while still a double, before the cast to int. 12 is January of year 1, the first
    // month allowed.
    if (month < 12 || month >= (LastYear + 1) * 12)
        failOutOfRange();
    CalendarTime time = toCalendar(moment);
    time.year = int(month) / 12;
    time.month = int(month) % 12 + 1;
    // A day the new month lacks becomes its last one: January 31, 2024 plus one month is February
    // 29. The time of day is kept.
    time.day = std::min(time.day, daysInMonth(time.year, time.month));
    return *toMoment(time);
}

std::int64_t dateDifference(DatePart part, Moment from, Moment to)
{
    if (const int months = monthsIn(part))
        return monthNumber(to) / months - monthNumber(from) / months;
    if (part == DatePart::Week)
        return weekNumber(to) - weekNumber(from);
    // Each end is rounded down before subtracting, so boundaries count and not elapsed time: from
    // 10:59 to 11:00 is one hour.
    return floorDivide(to, millisecondsIn(part)) - floorDivide(from, millisecondsIn(part));
}

// Gives midnight of the last day; the time of day is dropped.
Moment endOfMonth(Moment moment)
{
    const CalendarTime time = toCalendar(moment);
    return startOfDay(moment) + (daysInMonth(time.year, time.month) - time.day) * MillisecondsPerDay;
}

} // namespace quvex::tsql
