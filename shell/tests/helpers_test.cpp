/*
 * Pins down the helpers for amounts, sizes, separated lists, tolerance texts and SQL composition
 * by their results alone, without a database. SQL is compared through shown(), which puts the
 * statement and its parameters into one string.
 */
#include "platform/core/errors.h"
#include "shell/helpers/amounts.h"
#include "shell/helpers/sql_text.h"
#include "shell/helpers/texts.h"
#include "tests/support/printers.h"

using namespace quvex;

namespace {

TEST(Amounts, InChinese)
{
    // A run of zeros is read as a single 零, a missing yuan part is left out, and 0.125 ends at
    // twelve fen.
    const std::pair<double, QString> cases[] = {
        {100, "壹佰元整"},
        {1005, "壹仟零伍元整"},
        {10.05, "壹拾元零伍分"},
        {1234.5, "壹仟贰佰叁拾肆元伍角"},
        {100010000, "壹亿零壹万元整"},
        {-35.2, "负叁拾伍元贰角"},
        {0, ""},
        {0.05, "伍分"},
        {0.5, "伍角"},
        {20000, "贰万元整"},
        {100000000, "壹亿元整"},
        {0.125, "壹角贰分"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(AmountInChinese(amount), text);
    EXPECT_THROW(AmountInChinese(1e13), Error);
}

TEST(Amounts, RoundAsWrittenAndPickSizes)
{
    // In binary 1.005 lies slightly below its written value, so plain scaling would give 1.00.
    // Halves go away from zero, hence -0.13.
    EXPECT_EQ(RoundToDigits(1.005, 2), 1.01);
    EXPECT_EQ(RoundToDigits(-0.125, 2), -0.13);
    EXPECT_EQ(RoundToDigits(2.5, 0), 3);

    EXPECT_EQ(PickOfThree(1, 500, 0, 300), 300);
    EXPECT_EQ(PickOfThree(2, 50, 0, 300), 0);
    EXPECT_EQ(PickOfThree(2, 80, 300, 20), 80);
    EXPECT_EQ(PickOfThree(4, 80, 300, 20), 0);
}

TEST(Texts, ListsAndTolerances)
{
    // Joined together, the parts equal "c" only if the empty, the missing and the blank one all
    // come back empty.
    EXPECT_EQ(SplitPart("a;;c", 1) + SplitPart("a;;c", 2) + SplitPart("a", 5) + SplitPart(" ", 0), "c");
    EXPECT_TRUE(ListContainsInt("3;12", 12));
    // Whole items are compared, and the blank before 12 counts as part of its item.
    EXPECT_FALSE(ListContainsInt("112; 12", 12));
    EXPECT_TRUE(ListsIntersect("a;b", "c;b"));
    // Both lists end in an empty item, which is no common item; case matters.
    EXPECT_FALSE(ListsIntersect("a;", "A;"));

    for (const char *text : {"5", "≤0.035", ">12.5", "0.28-0.405"})
        EXPECT_TRUE(IsToleranceText(text)) << text;
    for (const char *text : {"", "100", "0.1234", ">1-2", "1-", "1\n"})
        EXPECT_FALSE(IsToleranceText(text)) << text;
}

QString shown(const Sql &sql)
{
    const Sql::Statement statement = sql.statement();
    QString text = statement.text;
    for (const Parameter &parameter : statement.parameters)
        text += " | " + parameter.name + "=" + parameter.text();
    return text;
}

TEST(SqlText, PiecesKeepTheirOwnValues)
{
    // The inner :a collides with the outer one and becomes :a__1, while the ":a" inside its value
    // stays untouched. :late has no value yet, so inner alone throws.
    const Sql inner("B = :a AND C = :late", {{"a", "x' OR :a"}});
    EXPECT_EQ(shown(Sql("A IN (:a, :A) AND :inner", {{"a", 1}, {"inner", inner}}).with({{"late", 3}})),
              "A IN (:a, :a) AND B = :a__1 AND C = :late | a=1 | a__1=x' OR :a | late=3");
    EXPECT_THROW(inner.statement(), Error);
    // Whole numbers are written into the list; text remains a parameter.
    EXPECT_EQ(shown({"IN (:list)", {{"list", QVariantList{7, "8"}}}}), "IN (7, :list) | list=8");
    EXPECT_EQ(shown(deleteSql("dbo.T]; DROP :x", byId(1))), "DELETE FROM [dbo].[T]]; DROP :x] WHERE Id = :Id | Id=1");
}

TEST(SqlText, ConditionsLeaveOutEmptyValues)
{
    EXPECT_EQ(shown(Conditions().equals("A", "").contains("B", "").days("C", {}, {})), "1 = 1");
    // Zero is a value, unlike "". The last day counts in full: up to 31 January becomes "before 1
    // February".
    EXPECT_EQ(shown(Conditions("X OR Y").equals("H.Qty", 0).days("H.At", {}, QDate(2026, 1, 31))),
              "(X OR Y) AND (H.Qty = :Qty) AND (H.At < :At) | Qty=0 | At=2026-02-01");
}

} // namespace
