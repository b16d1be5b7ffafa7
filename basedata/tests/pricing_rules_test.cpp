/*
 * Checks how ranges are worded and typed ends are judged, then how stored procedures choose
 * prices, fees and margins and count the lines outside their limits. The Ranges tests call plain
 * functions; the Pricing tests put rule rows into the database, ask a procedure about a standard
 * line with a few values changed, and compare the answer. The fixture empties the rule tables
 * first, so an expected price stems from rows the test itself added. Between equal rules the newer
 * wins, which makes the order of inserts matter.
 */
#include "basedata/pricing/ranges.h"
#include "shell/helpers/sql.h"
#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::basedata {
namespace {

using namespace test;
using testing::HasSubstr;

// An end of 9999 or 99999 is read as open, while 9999.99 is a real bound and prints as <10000.
// Ends a hundredth beside a whole number become strict signs: 10.01 to 19.99 reads 10< X <20. A
// start of 0 is left out unless the end is 0 too.
TEST(Ranges, ReadAsAQuotationPrintsThem)
{
    const struct
    {
        double start, end;
        const char *text;
    } cases[] = {{0, 9999, ""},
                 {0, 99999, ""},
                 {0, 0, "0"},
                 {12.5, 12.5, "12.5"},
                 {10.01, 19.99, "10< X <20"},
                 {10.01, 99999, ">10"},
                 {0.01, 5, "0< X ≤5"},
                 {0, 9999.99, "<10000"},
                 {0, 20, "≤20"},
                 {10, 19.99, "10≤ X <20"},
                 {10, 9999, "≥10"},
                 {10, 20, "10≤ X ≤20"}};
    for (const auto &[start, end, text] : cases)
        EXPECT_EQ(RangeText(true, start, end), text) << start << " to " << end;
    EXPECT_EQ(RangeText(false, 12, 30), "");
}

TEST(Ranges, TypedEndsAreChecked)
{
    const struct
    {
        const char *start, *end, *message;
        // Tells which field is at fault. It stays false for an empty end and for ends in the wrong
        // order, so both are reported at the start.
        bool isAtEnd = false;
    } cases[] = {{"5", "5", ""},
                 {"0", "0.5", ""},
                 {"5", "", "厚度范围不能为空 ..."},
                 {"10", "9.99", "厚度至不能小于厚度始 ..."},
                 {"01", "5", "厚度格式不正确 ..."},
                 {"-1", "5", "厚度格式不正确 ..."},
                 {"1", "1.234", "厚度格式不正确 ...", true},
                 {"1", "1.2.3", "厚度格式不正确 ...", true}};
    for (const auto &[start, end, message, isAtEnd] : cases) {
        // No fault becomes an empty RangeFault, so a good range is compared like the others.
        const RangeFault fault = rangeFault("厚度", start, end).value_or(RangeFault{});
        EXPECT_EQ(fault.message, message) << start << " to " << end;
        EXPECT_EQ(fault.isAtEnd, isAtEnd) << start << " to " << end;
    }
}

/// The demo company without any of its rules, asked about two blocks of P20, 20 × 100 × 200, for customer 1.
class Pricing : public testing::Test
{
protected:
    Pricing()
    {
        clerk.sql(R"(DELETE FROM BS_Steel_Price; DELETE FROM BS_Prod_Price; DELETE FROM BS_Hot_Price;
                     DELETE FROM BS_Steel_Margin; DELETE FROM BS_Steel_LowThick;)");
    }

    static NamedValues block()
    {
        return {{"OrgId", "1"},        {"CustId", "1"}, {"SteelId", 1}, {"Shape", "方料"},
                {"SalesType", "精料"}, {"Thick", 20},   {"Width", 100}, {"Length", 200}};
    }
    static ProcedureResult prices(const NamedValues &changes = {})
    {
        // Weight is that of both pieces: 6.28 / 2 gives the 3.14 that the PieceWt ranges are tried
        // against.
        const NamedValues line{
            {"Qty", 2}, {"Weight", 6.28}, {"Production", "日本"}, {"ProdType", "精磨两面"}, {"HotType", "氮化"}};
        // The changes stand last because a later value replaces an earlier one of the same name: a
        // Thick of 19.99 takes the place of the block's 20.
        return callProcedure("Sp_Get_Prices", block() + line + changes);
    }
    /// "price/unit" of "M", "P" or "H".
    static QString price(const QString &kind, const NamedValues &changes = {})
    {
        const ProcedureResult answer = prices(changes);
        return answer.text(kind + "Price") + "/" + answer.text(kind + "Unit");
    }
    static QString margins(const NamedValues &changes = {})
    {
        const ProcedureResult answer = callProcedure("Sp_Get_Margin", block() + changes);
        return answer.refused()
                   ? answer.message()
                   : answer.text("ThickAdd") + " " + answer.text("WidthAdd") + " " + answer.text("LengthAdd");
    }
    static NamedValues range(const QString &stem, double start, double end)
    {
        return {{"Is" + stem, true}, {stem + "Start", start}, {stem + "End", end}};
    }
    static NamedValues period(int firstDay, int lastDay)
    {
        // Days are counted from today, so that a rule stays current or expired whenever the tests
        // run. The offsets used also hold if midnight passes during a test.
        const auto day = [](int fromToday) { return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate); };
        return {{"IsActiveDate", true}, {"ActiveStart", day(firstDay)}, {"ActiveEnd", day(lastDay)}};
    }

    /// Each of the rules must beat all that follow it, although those are newer.
    void expectRanking(const QString &table, const QString &kind, const std::vector<NamedValues> &rules,
                       const NamedValues &common = {}, const NamedValues &line = {})
    {
        // Prices number the rules from 1 in the order given, so the price in an answer names the
        // rule that won. The winner is deleted and the question asked again, which must bring up
        // the next one: 1, 2, 3 and so on. A choice by age alone would fail at once, since the
        // last rule is the newest.
        std::vector<qint64> ids;
        for (const NamedValues &rule : rules)
            ids.push_back(insertRow(table, common + rule + NamedValues{{"Price", int(ids.size()) + 1}}));
        for (size_t rank = 0; rank < ids.size(); ++rank) {
            EXPECT_EQ(prices(line).number(kind + "Price"), rank + 1) << table.toStdString();
            deleteRow(table, ids[rank]);
        }
        // With no rule left the answer is a price of 0 per Kg, not a refusal.
        EXPECT_EQ(price(kind, line), "0/Kg");
    }

    Clerk clerk;
};

TEST_F(Pricing, TheMostSpecificRuleWins)
{
    // These values fit the standard line: the period covers today, 3.14 lies within 0 to 5, and a
    // thickness of 20 within 0 to 50.
    const NamedValues customer{{"CustId", 1}}, customerClass{{"CustType", "模具厂"}}, steel{{"SteelId", 1}},
        steelType{{"SteelTypeId", queryInteger("SELECT TypeId FROM BS_Steel_List WHERE Id = 1")}},
        salesType{{"SalesType", "精料"}}, process{{"ProdType", "精磨两面"}}, shape{{"Shape", "方料"}},
        dated = period(-1, 1), oneRange = range("PieceWt", 0, 5), twoRanges = oneRange + range("Thick", 0, 50);

    expectRanking("BS_Steel_Price", "M",
                  {customer,
                   customerClass,
                   steel,
                   salesType,
                   process,
                   {{"Production", "日本"}},
                   shape,
                   dated,
                   twoRanges,
                   oneRange,
                   {}});
    // The line is asked with IsFromCust set, since a rule with that mark is passed over for other
    // lines.
    expectRanking("BS_Prod_Price", "P",
                  {customer,
                   customerClass,
                   {{"IsFromCust", true}},
                   steel,
                   steelType,
                   salesType,
                   process,
                   shape,
                   dated,
                   twoRanges,
                   oneRange,
                   {}},
                  {}, {{"IsFromCust", "1"}});
    expectRanking("BS_Hot_Price", "H", {customer, customerClass, steel, dated, oneRange, {}}, {{"HotType", "氮化"}});
}

TEST_F(Pricing, RulesForOtherLinesArePassedOver)
{
    insertRow("BS_Prod_Price", {{"Price", 1}});
    insertRow("BS_Prod_Price", {{"Price", 2}, {"Unit", "Pcs"}});
    // Each of these rules misses the line in one point, some by the smallest step: width 100
    // against 99.99, piece weight 3.14 against 3.15. They are newer than the fitting rules, so a
    // wrong match would show as 99.
    for (const NamedValues &other : std::vector<NamedValues>{{{"CustId", 2}},
                                                             {{"CustType", "注塑厂"}},
                                                             {{"IsFromCust", true}},
                                                             {{"SteelId", 2}},
                                                             {{"SteelTypeId", 999}},
                                                             {{"Shape", "圆料"}},
                                                             {{"IsSizeThan", true}, {"SizeThan", 2.01}},
                                                             range("Width", 0, 99.99),
                                                             range("PieceWt", 3.15, 9999),
                                                             period(-9, -2),
                                                             period(2, 9)})
        insertRow("BS_Prod_Price", other + NamedValues{{"Price", 99}});
    EXPECT_EQ(price("P"), "2/件") << "the newer of two equal rules";
    // A length of 201 over a width of 100 makes 2.01, the SizeThan of a rule passed over before.
    EXPECT_EQ(price("P", {{"Length", 201}}), "99/件");

    insertRow("BS_Hot_Price", {{"HotType", "氮化"}, {"Price", 7}});
    EXPECT_EQ(price("H"), "7/Kg");
    EXPECT_EQ(price("H", {{"HotType", ""}}), "0/Kg");
    EXPECT_EQ(price("H", {{"SalesType", "批发"}}), "0/Kg");
    EXPECT_EQ(price("P", {{"SalesType", "批发"}}), "0/Kg");
}

TEST_F(Pricing, RangesIncludeBothEndsAndEachTaxCaseHasItsPrice)
{
    insertRow("BS_Steel_Price", {{"Price", 10}, {"PriceTax", 11.3}});
    insertRow("BS_Steel_Price", range("Thick", 20, 30) + NamedValues{{"CustId", 1}, {"Price", 9}});
    insertRow("BS_Steel_Price", range("Length", 5000, 9999) + NamedValues{{"Price", 800}, {"Unit", "件"}});

    EXPECT_EQ(price("M", {{"Thick", 19.99}}), "10/Kg");
    EXPECT_EQ(price("M", {{"Thick", 20}}), "9/Kg");
    EXPECT_EQ(price("M", {{"Thick", 30}}), "9/Kg");
    // The margin counts towards the thickness: 30 + 0.01 leaves the range of 20 to 30, unless
    // IsNetSize has the bare size judged.
    EXPECT_EQ(price("M", {{"Thick", 30}, {"ThickAdd", 0.01}}), "10/Kg");
    EXPECT_EQ(price("M", {{"Thick", 30}, {"ThickAdd", 0.01}, {"IsNetSize", 1}}), "9/Kg");
    EXPECT_EQ(price("M", {{"Thick", 50}, {"Length", 12000}}), "800/件") << "9999 is no upper bound";
    EXPECT_EQ(price("M", {{"IsTax", "1"}}), "11.3/Kg") << "the customer's own rule has no price with tax";
}

TEST_F(Pricing, FeesByAreaAndLengthFollowTheirFormulas)
{
    const qint64 byArea = insertRow("BS_Prod_Price", {{"Price", 320}, {"Unit", "平方"}, {"AreaExp", "W*L*2"}});
    EXPECT_EQ(price("P"), "320/平方");
    // PArea covers the whole quantity with its margins: 105 × 205 × 2 mm² is 0.04305 m², times 2
    // pieces 0.0861.
    EXPECT_EQ(prices({{"WidthAdd", 5}, {"LengthAdd", 5}}).number("PArea"), 0.0861);

    insertRow("BS_Prod_Price", {{"Price", 5.55}, {"Unit", "米"}, {"AreaExp", "(w + l) * 2"}, {"IsExpand", true}});
    EXPECT_EQ(price("P"), "5.55/米");
    // (100 + 200) × 2 mm is 0.6 m a piece, so 1.2 m for two.
    EXPECT_EQ(prices().number("PArea"), 1.2);

    // Once both rules carry IsExpand their fees are added up, where before the newer one won:
    // 12.80 + 3.33 = 16.13 a piece.
    updateRow("BS_Prod_Price", byArea, {{"IsExpand", true}});
    EXPECT_EQ(price("P"), "16.13/件") << "0.04 m² at 320 and 0.6 m at 5.55";

    // A text that is not arithmetic is refused and quoted in the message, and both rows are still
    // there afterwards.
    updateRow("BS_Prod_Price", byArea, {{"AreaExp", "1;DELETE FROM BS_Prod_Price"}});
    EXPECT_THAT(prices().message().toStdString(), HasSubstr("无法计算，请检查：1;DELETE"));
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM BS_Prod_Price"), "2");
}

TEST_F(Pricing, AFormulaIsArithmeticOrNothing)
{
    // The function turns millimetres into metres; times 1000 the results are in the unit of the
    // sizes again.
    const auto measured = [](const QString &formula) {
        return QueryScalar("SELECT dbo.Fn_Size_Formula(:formula, '米', 20, 100, 200) * 1000", {{"formula", formula}});
    };
    EXPECT_EQ(measured("L-W-T*2"), "60");
    // Division runs from left to right, 200 / 20 / 2 = 5, and a sign may follow an operator: 5 +
    // -(0.5) = 4.5.
    EXPECT_EQ(measured("L/T/2+-(1-.5)"), "4.5");
    EXPECT_EQ(measured("pi*T"), "62.8");
    // Broken syntax, unknown names, a division by zero and very deep nesting give an empty value.
    // So does T-W, which is sound arithmetic but comes to -80.
    for (const QString &faulty :
         QStringList{"", "T*", "(T", "T)", "2T", "X", "1.2.3", "1/(1/0)", "T-W", QString(400, '(')})
        EXPECT_EQ(measured(faulty), "") << faulty.toStdString();
}

TEST_F(Pricing, MarginsAreTheOrganisationsOwnAndReachTheLowestThickness)
{
    insertRow("BS_Steel_Margin", {{"OrgId", 2}, {"ThickAdd", 9}});
    EXPECT_THAT(margins().toStdString(), HasSubstr("没有适用"));
    EXPECT_EQ(margins({{"SalesType", "热处理"}}), "0 0 0");

    // No weight is passed for margins, so it has to come from the sizes. The block's 3.14 kg just
    // fits this range, which beats the newer rule without conditions; at a length of 201 it weighs
    // about 3.156 kg and takes the second rule.
    insertRow("BS_Steel_Margin",
              range("PieceWt", 0, 3.14) + NamedValues{{"OrgId", 1}, {"ThickAdd", 1}, {"WidthAdd", 2}});
    insertRow("BS_Steel_Margin", {{"OrgId", 1}, {"ThickAdd", 4}, {"WidthAdd", 5}, {"LengthAdd", 6}});
    insertRow("BS_Steel_Margin", {{"OrgId", 1}, {"Shape", "圆料"}, {"ThickAdd", 3}});
    EXPECT_EQ(margins(), "1 2 0");
    EXPECT_EQ(margins({{"Length", 201}}), "4 5 6");

    // SteelId 0 serves steels without a row of their own. For steel 1, 20 + 1 is under 25, so the
    // margin rises to 5; steel 2 has to reach 40, so its margin rises from 4 to 20.
    clerk.sql("INSERT INTO BS_Steel_LowThick (SteelId, LowThick) VALUES (1, 25), (0, 40)");
    EXPECT_EQ(margins(), "5 2 0");
    EXPECT_EQ(margins({{"SteelId", 2}, {"Length", 900}}), "20 5 6");
    // The customer's own lowest thickness goes before that of the steel: 22 - 20 = 2.
    clerk.sql("UPDATE BS_Customer_List SET LowThick = 22 WHERE Id = 1");
    EXPECT_EQ(margins(), "2 2 0");
    // Round stock keeps the 3 of its rule: 10 + 3 is below 22, yet it is not raised.
    EXPECT_EQ(margins({{"Shape", "圆料"}, {"Thick", 10}, {"Width", 0}}), "3 0 0");
}

TEST_F(Pricing, SalesTypesComeAsTheCustomerBuysThem)
{
    // A customer's tolerance is put in front of the standard one, joined by |, and the SalesType
    // All makes it reach 粗料.
    clerk.sql("INSERT INTO BS_Sales_Tolerance (CustId, SalesType, Tolerance, SortNo) VALUES (10, 'All', '<0.1', 0)");
    const auto rough = [](int customerId) {
        const Rows types = query("Sp_Get_SalesType " + QString::number(customerId));
        const DataRow type = types->find("SalesType", "粗料");
        return type.text("DefaultWt") + " " + type.text("ProdTypes") + " " + type.text("Tolerance");
    };
    EXPECT_EQ(rough(0), "理论 锯切 +2/+5");
    EXPECT_EQ(rough(10), "实重 锯切 <0.1|+2/+5");
}

TEST_F(Pricing, LinesOutsideTheLimitsOfTheirRulesAreCounted)
{
    insertRow("BS_Steel_Price",
              {{"Price", 10}, {"PriceTax", 11}, {"MinPrice", 9}, {"MaxPrice", 12}, {"RangUnit", "Kg"}});
    insertRow("BS_Prod_Price", {{"SalesType", "精料"}, {"Price", 3}, {"LowPrice", 20}, {"LowUnit", "Pcs"}});
    insertRow("BS_Hot_Price", {{"HotType", "氮化"}, {"Price", 7}, {"LowPrice", 6}, {"LowUnit", "Kg"}});
    const qint64 contract = insertRow("OP_Quotation_Head", {{"QuoNumber", "LIMITS"}, {"CustId", 1}});
    const NamedValues usual{{"HeadId", contract}, {"SteelId", 1},    {"SalesType", "粗料"},
                            {"Qty", 2},           {"NetWeight", 10}, {"MPrice", 9},
                            {"MUnit", "Kg"},      {"PUnit", "Kg"},   {"HUnit", "Kg"}};
    int lineNo = 0;
    // A price in another unit is judged through its amount. LineNo 5 costs 100 / 10 kg = 10 and
    // passes; LineNo 6 costs 30 / 2 = 15 a piece, under the 20 that LineNo 7 just reaches. LineNo
    // 4 is far too cheap but inactive, so it does not count.
    for (const NamedValues &line : std::vector<NamedValues>{{},
                                                            {{"MPrice", 8.99}},
                                                            {{"MPrice", 12.01}},
                                                            {{"MPrice", 1}, {"IsActive", false}},
                                                            {{"MPrice", 50}, {"MUnit", "件"}, {"MAmt", 100}},
                                                            {{"SalesType", "精料"}, {"PPrice", 3}, {"PAmt", 30}},
                                                            {{"SalesType", "精料"}, {"PPrice", 4}, {"PAmt", 40}},
                                                            {{"HotType", "氮化"}, {"HPrice", 5}},
                                                            {{"MPrice", 90}, {"MUnit", "件"}, {"MAmt", 89.95}}})
        insertRow("OP_Quotation_Line", usual + line + NamedValues{{"LineNo", ++lineNo}});
    const auto outside = [&] { return callProcedure("Sp_Get_PriceRang", {{"QuoId", contract}}); };

    // The code is the number of lines outside, and the message lists their LineNo.
    EXPECT_EQ(outside().code(), 5);
    EXPECT_EQ(outside().message(), "单价超出范围的行：2、3、6、8、9") << "8.995 a kilogram is below 9";
    // With IsFromCust set, material prices are left out of the check, while the fee and the heat
    // price still count.
    updateRow("OP_Quotation_Head", contract, {{"IsFromCust", true}});
    EXPECT_EQ(outside().message(), "单价超出范围的行：6、8");
    // The rules above set no limits for prices with tax, so a contract with tax has nothing to
    // exceed.
    updateRow("OP_Quotation_Head", contract, {{"IsFromCust", false}, {"IsTax", true}});
    EXPECT_EQ(outside().code(), 0);
}

} // namespace
} // namespace quvex::basedata
