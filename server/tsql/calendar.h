#pragma once

// Dates and times as wall-clock milliseconds since 1970 (a Moment), and T-SQL's date parts and styles.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quvex::tsql {

/// A date or date-time: wall-clock milliseconds since 1970-01-01 00:00, with no time zone.
using Moment = std::int64_t;

constexpr Moment MillisecondsPerDay = 86'400'000;
/// 1900-01-01, the date that 0 and '' stand for.
constexpr Moment DayZero = -25'567 * MillisecondsPerDay;

struct CalendarTime
{
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

enum class DatePart { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond };

std::optional<DatePart> datePartNamed(std::string_view name);

/// Nothing when there is no such day or time.
std::optional<Moment> toMoment(const CalendarTime &time);
CalendarTime toCalendar(Moment moment);
Moment startOfDay(Moment moment);
/// Refuses what lies outside the years 1 to 9999.
Moment checkedMoment(double milliseconds);

/// Reads yyyy-M-d (also with "/" or "."), yyyyMMdd, H:m[:s[.fff]], or a date and a time.
std::optional<Moment> parseMoment(std::string_view text);
/// Writes yyyy, yy, MMM, MM, M, dd, d, HH, H, hh, h, mm, ss, fff and tt; other characters stand as they are.
std::string formatMoment(Moment moment, std::string_view pattern);
/// In one of the numbered styles of CONVERT.
std::string formatMomentInStyle(Moment moment, int style);
/// Room for a moment in any style, in any year that a whole number can stand for.
constexpr std::size_t MaxStyledBytes = 128;
/// As formatMomentInStyle(), into `buffer`; returns the bytes written, which are ASCII.
std::size_t writeMomentInStyle(Moment moment, int style, std::span<char, MaxStyledBytes> buffer);

int datePart(DatePart part, Moment moment);
Moment dateAdd(DatePart part, std::int64_t count, Moment moment);
/// The number of boundaries crossed. Weeks begin on Sunday.
std::int64_t dateDifference(DatePart part, Moment from, Moment to);
Moment endOfMonth(Moment moment);

} // namespace quvex::tsql
