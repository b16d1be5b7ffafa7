/*
 * Tests how a contract line gets its weights, prices and amounts, first with plain functions and
 * then through rows of a table. In the second part a value is set in the row and LineEntry is told
 * which field changed; it fills in what goes with the choice and has the calculator work out the
 * rest. The price list gives fixed answers and counts the enquiries, which tells a mere
 * recalculation from asking again. The context holds the customer, the head's switches and the
 * columns shown, and is passed along with each entry.
 */
#include "basedata/steel/steel_catalogue.h"
#include "platform/core/errors.h"
#include "sales/contract/line_fields.h"
#include "sales/lines/line_entry.h"
#include "shell/helpers/sql_text.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace quvex::sales {
namespace {

TEST(LineWeights, FollowTheTradesFormulas)
{
    // Weights are rounded to three decimals. With allowances, 24 × 105 × 205 × 7.85 / 1000000 × 2
    // gives 8.111, and one piece is half of that rounded figure: 4.0555, so 4.056. Half of the
    // unrounded weight would give 4.055.
    const struct
    {
        const char *what;
        Piece piece;
        int count;
        BarFormula formula;
        double gross, net, each;
    } cases[] = {
        {"block", {{20, 100, 200}, false, 7.85}, 2, BarFormula::ByDensity, 6.28, 6.28, 3.14},
        {"with allowances", {{20, 100, 200}, false, 7.85, {4, 5, 5}}, 2, BarFormula::ByDensity, 8.111, 6.28, 4.056},
        {"bar", {{40, 0, 100}, false, 7.85}, 1, BarFormula::ByDensity, 0.986, 0.986, 0.986},
        {"quick bar of any steel", {{40, 0, 100}, false, 1}, 1, BarFormula::Quick617, 0.987, 0.987, 0.987},
        {"bar despite a width allowance", {{40, 0, 100}, false, 7.85, {0, 5, 0}}, 1, {}, 0.986, 0.986, 0.986},
        {"ring", {{100, 60, 50}, true, 7.85}, 1, BarFormula::Quick617, 1.972, 1.972, 1.972},
    };
    // A ring goes by density even under Quick617, with 3.14 for pi: 0.785 × (100² − 60²) × 50 ×
    // 7.85 / 1000000 = 1.972. The quick formula ignores the density, as the bar with density 1
    // shows.
    for (const auto &each : cases) {
        const Weights weights = theoreticalWeights(each.piece, each.count, each.formula, 3);
        EXPECT_THAT(weights, testing::FieldsAre(each.gross, each.net, each.each)) << each.what;
    }
    // The minimum of 5 a piece makes 15 for three and is applied to each figure separately: in the
    // second case the net weight rises from 12 to 15 while 18 and 6 stay.
    EXPECT_THAT(raisedToMinimum({3.6, 3, 1.2}, 3, 5), testing::FieldsAre(15, 15, 5));
    EXPECT_THAT(raisedToMinimum({18, 12, 6}, 3, 5), testing::FieldsAre(18, 15, 6));
}

TEST(LineWeights, APartIsItsShareOfTheLineRoundedOnceAndThePartsAddUp)
{
    // 28.39 kg in 7 pieces: 3 of them weigh 12.167, not 3 × 4.06.
    EXPECT_EQ(partWeight(28.39, 7, 3, 0, 2), 12.17);
    // The fourth argument is the number of pieces already taken. These 4 get what the first 3 left
    // over: 28.39 − 12.17 = 16.22.
    EXPECT_EQ(partWeight(28.39, 7, 4, 3, 2), 16.22);
    EXPECT_EQ(partWeight(28.39, 7, 7, 0, 2), 28.39);
    // Thirds of 10 kg: 3.33, 3.34 and 3.33, which make 10.
    EXPECT_EQ(partWeight(10, 3, 1, 0, 2) + partWeight(10, 3, 1, 1, 2) + partWeight(10, 3, 1, 2, 2), 10);
    // The middle third is the difference of two rounded running totals, 6.67 − 3.33.
    EXPECT_EQ(partWeight(10, 3, 1, 1, 2), 3.34);
    EXPECT_EQ(partWeight(33.333, 3, 2, 0, 3), 22.222);
    // A line without pieces gives 0 where a division would fail.
    EXPECT_EQ(partWeight(5, 0, 1, 0, 2), 0);
}

/// Gives every line the same answers, and counts how often it is asked.
struct FlatPriceList : PriceList
{
    // The comma operator counts the call first and then yields the stored answer.
    Allowance allowanceFor(const Enquiry &) override { return ++allowancesAsked, allowance; }
    Quote quoteFor(const Enquiry &) override { return ++quotesAsked, quote; }

    Allowance allowance{{5, 0, 0}};
    Quote quote{.material = {10, "Kg"}, .processing = {80, "平方"}, .area = 0.25, .heatTreatment = {3, "件"}};
    int allowancesAsked = 0;
    int quotesAsked = 0;
};

class LineRules : public testing::Test
{
protected:
    LineRules()
    {
        // All columns count as shown until a test takes some away.
        for (const Field &field : lines.fields())
            context.shown << field.name;
    }

    /// Two blocks of 6.28 kg as ordered, and 7.85 kg with the allowance.
    DataRow typeLine(const NamedValues &changes = {})
    {
        const NamedValues block = {
            {"SalesType", "精料"}, {"WtType", "理论"}, {"SteelCode", "P20"}, {"Thick", 20}, {"Width", 100},
            {"Length", 200},       {"Qty", 2}};
        // The changes win over the block's values; several tests rely on that to replace Width or
        // WtType. Reporting Qty alone is enough to start the calculation.
        const DataRow line = lines.append(block + changes);
        entry.changed(line, {"Qty"}, Entered::Typed, context);
        return line;
    }

    void type(const DataRow &line, const QString &field, const QVariant &value)
    {
        // The value must be in the row before changed() runs, because the rules read it from
        // there.
        line.set(field, value);
        entry.changed(line, {field}, Entered::Typed, context);
    }

    static QString read(const DataRow &line, const QString &fields)
    {
        QStringList texts;
        for (const QString &field : fields.split(u' '))
            texts << line.text(field);
        return texts.join(u' ');
    }

    // The order of these members matters: calculator and entry are built from the ones above them.
    // They also see later changes to prices and salesTypes, which tests make halfway through.
    basedata::SteelCatalogue steels{{{1, "20", "P20", 7.85}, {2, "NAK", "NAK80", 7.8}}};
    SalesTypes salesTypes{{{"精料", "理论", "精料", {}, {"±0.05", "±0.02"}}, {"圆棒", "毛重", "开料", {}, {"+2"}}}};
    FlatPriceList prices;
    LineCalculator calculator{steels, prices};
    LineEntry entry{steels, salesTypes, calculator, salesLines().consequences()};
    LineContext context;
    MemoryTable lines{salesLines().fields()};
};

TEST_F(LineRules, ACorrectedPriceStandsUntilSomethingItDependsOnChanges)
{
    const DataRow line = typeLine();
    // 7.85 × 10 for material, 80 × 0.25 for processing and 2 × 3 for heat treatment make 104.5.
    EXPECT_EQ(read(line, "ThickAdd Weight NetWeight MAmt PAmt HAmt LineAmt"), "5 7.85 6.28 78.5 20 6 104.5");

    type(line, "MPrice", 12);
    type(line, "PUnit", "件");
    type(line, "WtType", "实重");
    // The corrected price gives 7.85 × 12 = 94.2, and processing by the piece gives 2 × 80 = 160.
    // None of the three entries led to another enquiry.
    EXPECT_EQ(read(line, "MPrice MAmt PAmt LineAmt"), "12 94.2 160 260.2");
    EXPECT_EQ(prices.quotesAsked, 1);

    type(line, "HotType", "氮化");
    EXPECT_EQ(read(line, "MPrice PUnit"), "12 件");
    type(line, "ThickAdd", 0);
    // The allowance changes the size that was priced, so a new quote replaces both corrections.
    // The allowance itself was typed and is not asked for again.
    EXPECT_EQ(read(line, "ThickAdd Weight MPrice PUnit"), "0 6.28 10 平方");
    EXPECT_EQ(prices.allowancesAsked, 1);
}

TEST_F(LineRules, EachChargeGoesByTheWeightAgreedForIt)
{
    using enum WeightBasis;
    // At a price of 1 per Kg each amount equals the weight it was charged by: 7.85 with the
    // allowance, 6.28 without.
    prices.quote = {.material = {1, "Kg"}, .processing = {1, "Kg"}, .heatTreatment = {1, "Kg"}};
    const struct
    {
        WeightBasis material, processing, heat;
        const char *wtType, *amounts;
    } cases[] = {
        {AsMaterial, AsMaterial, AsMaterial, "理论", "7.85 7.85 7.85"},
        {Net, AsMaterial, Gross, "理论", "6.28 6.28 7.85"},
        {Gross, Net, AsMaterial, "理论", "7.85 6.28 7.85"},
        {Net, Gross, AsMaterial, "实重", "7.85 7.85 6.28"},
    };
    // In the last case 实重 overrides the customer's Net for the material, while heat treatment
    // still follows that Net.
    for (const auto &each : cases) {
        context.customer = {.materialBasis = each.material, .processingBasis = each.processing, .heatBasis = each.heat};
        EXPECT_EQ(read(typeLine({{"WtType", each.wtType}}), "MAmt PAmt HAmt"), each.amounts);
    }

    type(lines.current(), "MPrice", 2);
    EXPECT_EQ(lines.text("MAmt"), "12.56") << "a typed price goes by the customer's basis alone";
    context.customer.moneyDigits = 0;
    // 2.01 × 6.28 = 12.6228, which is 13 without decimals.
    type(lines.current(), "MPrice", 2.01);
    EXPECT_EQ(lines.text("MAmt"), "13");
}

TEST_F(LineRules, TheHeadAndHiddenColumnsSwitchEnquiriesOff)
{
    context.isFromCust = true;
    // For the customer's own material a typed allowance is reset and no material price is fetched,
    // but processing and heat treatment are still charged.
    EXPECT_EQ(read(typeLine({{"ThickAdd", 3}}), "ThickAdd MPrice PAmt HAmt"), "0 0 20 6");
    EXPECT_EQ(prices.allowancesAsked, 0);

    context.isFromCust = false;
    context.isFree = true;
    const DataRow gift = typeLine({{"MPrice", 2}});
    // A free contract fetches no quote, so the typed price of 2 is the whole charge: 7.85 × 2 =
    // 15.7.
    EXPECT_EQ(read(gift, "MAmt LineAmt"), "15.7 15.7");
    context.isFree = false;
    type(gift, "WtType", "毛重");
    EXPECT_EQ(gift.text("MPrice"), "10") << "the questions waited";

    context.shown -= {"ThickAdd", "WidthAdd", "LengthAdd", "IsRing", "IsHandWt", "PPrice", "OtherAmt"};
    const DataRow line = typeLine({{"IsRing", true}, {"IsHandWt", true}, {"Weight", 1}, {"OtherAmt", 9}});
    // What is hidden does not count: the ring, the hand weight of 1 and the other amount of 9 are
    // dropped. That leaves 6.28 × 10 + 6 = 68.8.
    EXPECT_EQ(read(line, "Weight PPrice OtherAmt LineAmt"), "6.28 0 0 68.8");
    EXPECT_EQ(prices.allowancesAsked, 1);
}

TEST_F(LineRules, OnlyACompleteFreeLineIsWeighed)
{
    // A ring without an inner width is incomplete, so the typed weight is cleared and no price is
    // asked for.
    EXPECT_EQ(read(typeLine({{"IsRing", true}, {"Width", 0}, {"Weight", 4}}), "Weight NetWeight"), "0 0");
    EXPECT_EQ(prices.quotesAsked, 0);
    EXPECT_EQ(read(typeLine({{"IsHandWt", true}, {"Weight", 9}}), "Weight PieceWeight NetWeight MAmt"),
              "9 4.5 6.28 90");
    // In State 2 the weight stands but the amount is worked out again, 7 × 10; in State 3 the
    // amount stands too.
    EXPECT_EQ(read(typeLine({{"State", 2}, {"Weight", 7}}), "ThickAdd Weight MAmt"), "0 7 70");
    EXPECT_EQ(read(typeLine({{"State", 3}, {"Weight", 7}, {"MAmt", 1}}), "Weight MAmt"), "7 1");
    EXPECT_THROW(typeLine({{"SteelCode", "停产"}}), Error);

    // Two lines meet the same warning, yet it is reported once. Without an allowance the typed 3
    // is set back to 0.
    prices.allowance = {.warning = "没有余量"};
    typeLine();
    EXPECT_EQ(read(typeLine({{"ThickAdd", 3}}), "ThickAdd MAmt"), "0 62.8");
    EXPECT_EQ(calculator.takeWarnings(), QStringList{"没有余量"});
}

TEST_F(LineRules, AChoiceBringsWhatGoesWithIt)
{
    const DataRow line = typeLine();
    type(line, "SteelNo", "NAK");
    // 精料 has two tolerances to choose from, so none is filled in; 圆棒 has one and brings it along.
    type(line, "SalesType", "精料");
    EXPECT_EQ(read(line, "SteelCode Tolerance"), "NAK80 ");
    type(line, "SalesType", "圆棒");
    EXPECT_EQ(read(line, "WtType Tolerance Width"), "毛重 +2 0");

    // The entry named All takes precedence over the weight type of 精料, and is not offered as a
    // name.
    salesTypes = SalesTypes({{"精料", "理论", "精料"}, {"All", "实重", ""}});
    type(line, "SalesType", "精料");
    EXPECT_EQ(line.text("WtType"), "实重");
    EXPECT_EQ(salesTypes.names(), QStringList{"精料"});
}

TEST_F(LineRules, NumbersStayBelowTheFeeRows)
{
    const auto order = [this] {
        QStringList rows;
        for (const DataRow &line : lines)
            rows << line.text("LineNo") + line.text("Remark");
        return rows.join(u' ');
    };
    lines.setSort("LineNo");
    lines.append({{"LineNo", FeeLineNo}});
    for (const char *name : {"a", "b", "c", "d"})
        lines.append({{"LineNo", nextLineNumber(lines)}, {"Remark", name}});

    // The moved line takes the place of its target: going up, d lands before b; going down, a
    // lands after it.
    moveLine(lines, lines.row(3), lines.row(1));
    EXPECT_EQ(order(), "1a 2d 3b 4c 999");
    moveLine(lines, lines.row(0), lines.row(2));
    EXPECT_EQ(order(), "1d 2b 3a 4c 999");
    removeAndRenumber(lines, lines.row(1));
    EXPECT_EQ(order(), "1d 2a 3c 999");

    // Three lines are left, so 995 more reach 998; one more would collide with the fee row's 999.
    EXPECT_NO_THROW(requireRoomFor(lines, 995));
    EXPECT_THROW(requireRoomFor(lines, 996), Error);
}

} // namespace
} // namespace quvex::sales
