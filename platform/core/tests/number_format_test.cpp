/*
 * Checks NumberFormat with a table of patterns, values and expected texts, covering both
 * written-out patterns and looks called by name.
 */
#include "platform/core/number_format.h"
#include "tests/support/printers.h"

namespace quvex {
namespace {

TEST(NumberFormat, WritesByItsPattern)
{
    // Semicolons part the forms for positive, negative and zero: with "0.0;(0.0);无", -2 gives
    // "(2.0)" and 0 gives "无". Padding zeros are grouped like other digits, so ",0000" turns 42
    // into "0,042". A price shows two to four decimals.
    const std::tuple<const char *, double, const char *> cases[] = {
        {"", 55.98 * 7, "391.86"},
        {"0.##", 2.675, "2.68"},
        {"0.##", 5, "5"},
        {"0.##", -0.001, "0"},
        {"0.00;-0.00", -3, "-3.00"},
        {",0.00", -1234567.5, "-1,234,567.50"},
        {",#.##;-,#.##", 0, ""},
        {",#.##;-,#.##", -0.5, "-0.5"},
        {",#.##;-,#.##", 1234567.1, "1,234,567.1"},
        {"0.0;(0.0);无", -2, "(2.0)"},
        {"0.0;(0.0);无", 0, "无"},
        {"共0行数据", 12, "共12行数据"},
        {"0000", 42, "0042"},
        {",0000", 42, "0,042"},
        // The looks, by their names.
        {"amount", 11582.36, "11,582.36"},
        {"amount0", 11582.5, "11,583"},
        {"price", 13.8, "13.80"},
        {"price", 0.0125, "0.0125"},
        {"price", 12.34567, "12.3457"},
        {"weight", 746.6, "746.60"},
        {"weight", 12.167, "12.167"},
    };
    for (const auto &[pattern, value, text] : cases)
        EXPECT_EQ(NumberFormat(pattern).text(value), text) << pattern;
}

} // namespace
} // namespace quvex
