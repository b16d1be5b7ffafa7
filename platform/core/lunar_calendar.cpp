/*
 * Converts Gregorian dates to Chinese lunar dates and finds the solar term that begins on a date,
 * both from one table with a row per year. Lunar dates are found by counting days from the first
 * new year in the table, month by month; solar terms need only the row of the date's own year. The
 * month strings follow the lunar year and the term strings the Gregorian one, so the two lookups
 * cover slightly different spans. Dates outside the table give an empty result.
 */
#include "platform/core/lunar_calendar.h"

#include <array>
#include <string_view>

namespace quvex {
namespace {

// A row has 12 months, or 13 if leapAfter is not 0, and 24 term digits, two for each Gregorian
// month.
struct Year
{
    int leapAfter;           ///< The month that is repeated as a leap month, or 0.
    std::string_view months; ///< In order, the leap month included: 'L' has 30 days, 's' has 29.
    std::string_view terms;  ///< For each solar term, how many days after its earliest day it begins.
};

// Must be the year of the first row, and the rows must follow without a gap, because findYear()
// uses the distance from this year as the index. The new year's date in toLunarDate() belongs to
// the same row.
constexpr int FirstYear = 1989;
constexpr int TermsPerMonth = 2;

/// The earliest day of its month on which each solar term begins, from 小寒 in January to 冬至 in December.
constexpr std::array<int, 24> EarliestTermDay{5, 19, 3, 18, 5, 20, 4, 19, 5, 20, 5, 20,
                                              6, 22, 7, 22, 7, 22, 7, 22, 6, 21, 6, 21};

// From the true new moons and solar longitudes in Beijing time, by the rules of GB/T 33661.
// clang-format off
constexpr Year Years[] = {
    { 0, "LssLsLsLsLLL",  "011100110111110101111111"}, // 1989
    { 5, "sLssLssLsLLLL", "011111111111111111122111"}, // 1990
    { 0, "sLssLssLsLLL",  "111111111112111111222211"}, // 1991
    { 0, "sLLssLssLsLL",  "121100010101100101111110"}, // 1992
    { 3, "sLLsLsLssLsLs", "011000110111110101111111"}, // 1993
    { 0, "LLLsLsLssLsL",  "011111111111111111111111"}, // 1994
    { 8, "sLLsLsLLssLsL", "111111111112111111222211"}, // 1995
    { 0, "sLsLLsLsLLss",  "121100010101100101111110"}, // 1996
    { 0, "LsLsLsLLsLLs",  "011000110101110101111111"}, // 1997
    { 5, "LssLssLLsLLsL", "011111111111111111111111"}, // 1998
    { 0, "LssLssLsLLLs",  "111111111112111111222211"}, // 1999
    { 0, "LLssLssLsLLs",  "121100010101100101111110"}, // 2000
    { 4, "LLsLsLssLsLsL", "011000110101110101111111"}, // 2001
    { 0, "LLsLsLssLsLs",  "011111111111111111111111"}, // 2002
    { 0, "LLsLLsLssLsL",  "111111111112111111222211"}, // 2003
    { 2, "sLsLLsLsLsLsL", "121100010101100101111110"}, // 2004
    { 0, "sLsLsLLsLsLs",  "011000110101110101111111"}, // 2005
    { 7, "LsLsLsLsLLsLL", "011111110111110111111111"}, // 2006
    { 0, "ssLssLsLLLsL",  "111111111112111111222211"}, // 2007
    { 0, "LssLssLsLLsL",  "121100010101100100111110"}, // 2008
    { 5, "LLssLssLsLsLL", "011000010101110101111111"}, // 2009
    { 0, "LsLsLssLsLsL",  "011111110111110111111111"}, // 2010
    { 0, "LsLLsLssLsLs",  "111111111112111111122211"}, // 2011
    { 4, "LsLLsLsLsLsLs", "121100010001100100111110"}, // 2012
    { 0, "LsLsLLsLsLsL",  "011000010101100101111111"}, // 2013
    { 9, "sLsLsLsLLsLsL", "011111110111110111111111"}, // 2014
    { 0, "sLssLsLLLsLs",  "111111111112111111122111"}, // 2015
    { 0, "LsLssLsLLsLL",  "111100000001100100111110"}, // 2016
    { 6, "sLsLssLsLsLLL", "010000010101100101111111"}, // 2017
    { 0, "sLsLssLsLsLL",  "011101110111110111111111"}, // 2018
    { 0, "LsLsLssLssLL",  "011111111111111111122111"}, // 2019
    { 4, "sLLLsLssLsLsL", "111100000001000000111110"}, // 2020
    { 0, "sLLsLsLsLsLs",  "010000010101100101111110"}, // 2021
    { 0, "LsLsLLsLsLsL",  "011100110111110101111111"}, // 2022
    { 2, "sLssLLsLLsLsL", "011111111111111111122111"}, // 2023
    { 0, "sLssLsLLsLLs",  "111100000001000000111100"}, // 2024
    { 6, "LsLssLsLsLLLs", "010000010101100101111110"}, // 2025
    { 0, "LsLssLssLLLs",  "011000110101110101111111"}, // 2026
    { 0, "LLsLssLssLLs",  "011111111111111111111111"}, // 2027
    { 5, "LLLsLssLssLLs", "111100000001000000111100"}, // 2028
    { 0, "LLsLsLsLssLL",  "010000010101100101111110"}, // 2029
    { 0, "sLsLLsLsLsLs",  "011000110101110101111111"}, // 2030
    { 3, "sLLsLsLLsLsLs", "011111111111111111111111"}, // 2031
    { 0, "LssLsLLsLLsL",  "111100000001000000111100"}, // 2032
    {11, "sLssLsLsLLLsL", "010000010101100101111110"}, // 2033
    { 0, "sLssLsLsLLsL",  "011000110101110101111111"}, // 2034
    { 0, "LsLssLssLLsL",  "011111110111110111111111"}, // 2035
    { 6, "LLsLssLssLsLL", "111100000001000000111100"}, // 2036
    { 0, "LLsLssLssLsL",  "010000010101100101111110"}, // 2037
    { 0, "LLsLsLsLssLs",  "011000110101110101111111"}, // 2038
    { 5, "LLsLLsLsLsLss", "011111110111110111111111"}, // 2039
    { 0, "LsLLsLsLLsLs",  "111100000001000000111100"}, // 2040
    { 0, "sLsLsLLsLLsL",  "010000010001100100111110"}, // 2041
    { 2, "sLssLsLsLLsLL", "011000010101110101111111"}, // 2042
    { 0, "sLssLssLLsLL",  "011111110111110111111111"}, // 2043
    { 7, "LsLssLssLsLLL", "111100000001000000011100"}, // 2044
    { 0, "LsLssLssLsLL",  "010000000001100100111110"}, // 2045
    { 0, "LsLsLsLssLsL",  "011000010101100101111111"}, // 2046
    { 5, "LsLLsLsLssLsL", "011111110111110111111111"}, // 2047
    { 0, "sLLsLLsLssLs",  "111100000000000000011000"}, // 2048
    { 0, "LsLsLLsLLsLs",  "000000000001000000111110"}, // 2049
    { 3, "sLsLsLsLLsLLs", "010000010101100101111111"}, // 2050
    { 0, "LssLssLLsLLL",  "011100110111110101111111"}, // 2051
    { 8, "sLssLssLsLLLL", "011100000000000000011000"}, // 2052
    { 0, "sLssLssLsLLL",  "000000000001000000111110"}, // 2053
    { 0, "sLLssLssLsLL",  "010000010101100101111111"}, // 2054
    { 6, "sLLsLsLssLsLs", "011100110101110101111111"}, // 2055
    { 0, "LLLsLsLssLsL",  "011100000000000000011000"}, // 2056
    { 0, "sLLsLsLsLsLs",  "000000000001000000111100"}, // 2057
    { 4, "LsLsLsLLsLLss", "010000010101100101111110"}, // 2058
    { 0, "LsLsLsLsLLLs",  "011100110101110101111111"}, // 2059
    { 0, "LssLssLsLLLs",  "011100000000000000000000"}, // 2060
};
// clang-format on

const Year *findYear(int year)
{
    const int index = year - FirstYear;
    // Years before or after the table give null, which also ends the loop in toLunarDate().
    return index >= 0 && index < std::ssize(Years) ? &Years[index] : nullptr;
}

QString dayName(int day)
{
    const QString digits = "一二三四五六七八九十";
    // The general rule below would turn 20 into 十十 and 30 into 廿十, so these two are built as 二十
    // and 三十.
    if (day == 20 || day == 30)
        return QString(digits[day / 10 - 1]) + "十";
    // Subtracting 1 first keeps 10 in the first group: 10 gives 初十, 15 gives 十五 and 21 gives 廿一.
    // The day must lie in 1 to 30.
    return QString(QString("初十廿")[(day - 1) / 10]) + digits[(day - 1) % 10];
}

} // namespace

QString LunarDate::name() const
{
    // The twelve characters stand for months 1 to 12, so 1 gives 正 and 12 gives 腊. A leap month
    // has the number of the month it repeats and differs only by the 闰 in front.
    const QChar monthName = QString("正二三四五六七八九十冬腊").at(month - 1);
    return QString(isLeapMonth ? "闰" : "") + monthName + "月" + dayName(day);
}

std::optional<LunarDate> toLunarDate(QDate date)
{
    // The first day of the first row's lunar year. Earlier days of 1989 still belong to the lunar
    // year before, for which there is no row.
    const QDate firstNewYear(FirstYear, 2, 6);
    if (!date.isValid() || date < firstNewYear)
        return std::nullopt;

    // Counts from 0, so the new year's day itself has 0 days left and becomes day 1.
    qint64 daysLeft = firstNewYear.daysTo(date);
    for (int number = FirstYear; const Year *year = findYear(number); ++number) {
        for (int index = 0; index < std::ssize(year->months); ++index) {
            const int length = year->months[index] == 'L' ? 30 : 29;
            // The comparison is strict because a remainder equal to the length is the first day of
            // the next month. 1989-03-08 is 30 days after the start; the first month has 30, so 0
            // remain and the result is day 1 of month 2.
            if (daysLeft < length) {
                // From the leap month on, the index runs one ahead of the month number. In 1990,
                // with leapAfter 5, index 4 is month 5, index 5 is leap month 5 and index 6 is
                // month 6. Thus 1990-06-23, 147 days after that new year, is 闰五月初一.
                const bool fromLeapOn = year->leapAfter > 0 && index >= year->leapAfter;
                // The year is the lunar one, so a January date before the new year carries the
                // number of the previous Gregorian year.
                return LunarDate{.year = number,
                                 .month = fromLeapOn ? index : index + 1,
                                 .isLeapMonth = fromLeapOn && index == year->leapAfter,
                                 .day = int(daysLeft) + 1};
            }
            daysLeft -= length;
        }
    }
    return std::nullopt;
}

QString solarTermOn(QDate date)
{
    // An invalid QDate has year 0, which has no row, so it ends here as well.
    const Year *year = findYear(date.year());
    if (!year)
        return {};

    // Two characters for each term, in the order of EarliestTermDay and of the digits in a row, so
    // that one index serves all three.
    const QString names = "小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至"
                          "小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至";
    for (int term = (date.month() - 1) * TermsPerMonth; term < date.month() * TermsPerMonth; ++term) {
        // April covers terms 6 and 7. For 2024, term 6 has the earliest day 4 and the digit 0, so
        // April 4 matches and the two characters at position 12 give 清明.
        if (date.day() == EarliestTermDay[term] + (year->terms[term] - '0'))
            return names.mid(term * 2, 2);
    }
    return {};
}

} // namespace quvex
