/*
 * Checks the lunar calendar and the solar terms against dates whose names are known. Both tests
 * walk a table of dates and name the failing one in ISO form.
 */
#include "platform/core/lunar_calendar.h"

#include <gtest/gtest.h>

namespace quvex {
namespace {

TEST(LunarCalendar, NamesKnownDays)
{
    // Leap months carry the prefix 闰 and follow the month they repeat: 2023-03-22 opens the leap
    // second month, and the third starts on 2023-04-20.
    const std::pair<QDate, const char *> days[] = {
        {{1990, 1, 1}, "腊月初五"},    {{1990, 1, 27}, "正月初一"},    {{2023, 3, 22}, "闰二月初一"},
        {{2023, 4, 20}, "三月初一"},   {{2024, 2, 9}, "腊月三十"},     {{2024, 9, 17}, "八月十五"},
        {{2025, 8, 13}, "闰六月二十"}, {{2025, 8, 16}, "闰六月廿三"},  {{2027, 2, 6}, "正月初一"},
        {{2030, 2, 3}, "正月初一"},    {{2033, 12, 22}, "闰冬月初一"}, {{2060, 2, 11}, "正月初十"},
    };
    for (const auto &[date, name] : days)
        EXPECT_EQ(toLunarDate(date).value().name().toStdString(), name) << qPrintable(date.toString(Qt::ISODate));

    // A date outside the covered years yields no value instead of a wrong name.
    EXPECT_TRUE(toLunarDate({2060, 12, 31}));
    EXPECT_FALSE(toLunarDate({1988, 6, 1}));
    EXPECT_FALSE(toLunarDate({2062, 1, 1}));
}

TEST(LunarCalendar, NamesTheSolarTermOnlyOnItsFirstDay)
{
    // 立春 fell on 3 February in 2021, so the day after must be empty.
    const std::pair<QDate, const char *> days[] = {
        {{2008, 5, 21}, "小满"}, {{2021, 2, 3}, "立春"}, {{2021, 2, 4}, ""}, {{2021, 12, 21}, "冬至"},
        {{2024, 4, 4}, "清明"},  {{2026, 1, 5}, "小寒"}, {{2070, 1, 5}, ""},
    };
    for (const auto &[date, name] : days)
        EXPECT_EQ(solarTermOn(date).toStdString(), name) << qPrintable(date.toString(Qt::ISODate));
}

} // namespace
} // namespace quvex
