/*
 * Checks the rules behind the bill windows without opening a window or asking a server: number
 * formats, item lists, comparisons in flow conditions, approval rights and the lookup of bill
 * kinds. The first tests are tables of inputs and expected results run in a loop, with the input
 * added to the failure message. A new rule is covered by adding a row.
 */
#include "admin/bills/bill_kind.h"
#include "admin/bills/bill_lines.h"
#include "admin/bills/bill_state.h"
#include "admin/workflow/comparison.h"
#include "admin/workflow/running_flow.h"
#include "platform/core/errors.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace quvex::admin {
namespace {

using enum Operator;

TEST(LineChecks, SizesAndCountsAreDigitsWithAtMostTwoDecimals)
{
    struct Case
    {
        const char *text;
        bool isSize;
        bool isCount;
    };
    // A bare decimal point still makes a size but not a count. One line break at the end is
    // tolerated, two are not; blanks, signs, exponents and full-width digits are refused.
    const Case cases[] = {
        {"12", true, true},     {"0", true, true},        {"12.", true, false},      {"12.5", true, false},
        {"12.50", true, false}, {"12.505", false, false}, {".5", false, false},      {"", false, false},
        {"-3", false, false},   {"1e3", false, false},    {"12.5.1", false, false},  {" 12", false, false},
        {"12 ", false, false},  {"12\n", true, true},     {"12\n\n", false, false},  {"\n", false, false},
        {"１２", false, false}, {"1２", false, false},    {"１２.５", false, false},
    };
    for (const Case &sample : cases) {
        EXPECT_EQ(isPlainNumber(sample.text), sample.isSize) << sample.text;
        EXPECT_EQ(isCount(sample.text), sample.isCount) << sample.text;
    }
}

TEST(FlowConditions, ListsAreSplitAtDelimitersAndBlanks)
{
    // Blanks around a delimiter do not add items, but neighbouring or final delimiters do: "a,,b,"
    // has four. Quotes protect delimiters, a doubled quote stands for one, and an unclosed quote
    // runs to the end.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {"  ", {}},
        {" a , b", {"a", "b"}},
        {"a b;c", {"a", "b;c"}},
        {"a,,b,", {"a", "", "b", ""}},
        {R"("a, b","say ""x""",c)", {"a, b", R"(say "x")", "c"}},
        {R"("open)", {"open"}},
    };
    for (const auto &[text, items] : cases)
        EXPECT_EQ(splitItems(text, u','), items) << text;
}

TEST(FlowConditions, TheSubmitterIsComparedAsText)
{
    // Equality ignores case, containment does not, and ordering operators do not hold even for
    // equal texts. Items are separated by semicolons, and a single one decides: "abc" lacks an
    // item of "a;x" because of x. Empty items match nothing, not even as lacking.
    const std::tuple<const char *, Operator, const char *, bool> cases[] = {
        {"a01", Equal, "A01", true},
        {"a01", NotEqual, "A01", false},
        {"2", NotEqual, "1", true},
        {"2", Greater, "1", false},
        {"2", GreaterOrEqual, "2", false},
        {"101644", ContainsAnItem, "01643;01644", true},
        {"abc", ContainsAnItem, "B", false},
        {"abc", ContainsAnItem, ";", false},
        {"abc", LacksAnItem, "a;x", true},
        {"abc", LacksAnItem, "a;c", false},
        {"abc", LacksAnItem, " ", false},
        {"abc", EqualsAnItem, "ab;ABC", true},
        {"abc", DiffersFromAnItem, "abc;x", true},
        {"abc", DiffersFromAnItem, "ABC", false},
    };
    for (const auto &[attribute, op, value, holds] : cases)
        EXPECT_EQ(attributeMatches(attribute, op, value), holds) << attribute << " " << int(op) << " " << value;
}

TEST(FlowConditions, OtherValuesAreComparedByTheirType)
{
    using enum ConditionType;
    // The type decides the order: 10 is less than 9 as Text but not as Integer. A value that
    // cannot be read as its type fails even NotEqual, as 1.5 does for Integer and 30 February for
    // Date. Lists are split at commas here, not at semicolons as for the submitter.
    const std::tuple<QVariant, ConditionType, Operator, const char *, bool> cases[] = {
        {"10", Text, Less, "9", true},
        {"10", Integer, Less, "9", false},
        {"a", Text, Equal, "A", false},
        {1, Integer, NotEqual, "2", true},
        {2, Integer, NotEqual, "2", false},
        {"1.5", Integer, NotEqual, "2", false},
        {0.01, Real, Greater, "0", true},
        {"", Real, LessOrEqual, "0", false},
        {true, Boolean, Equal, "true", true},
        {true, Boolean, Greater, "0", true},
        {false, Text, Equal, "False", true},
        {"2026-03-05", Date, GreaterOrEqual, "2026-3-5", true},
        {"2026-03-05 08:00:00", LongDate, Greater, "2026-03-05", true},
        {"2026-03-05", Date, NotEqual, "2026-02-30", false},
        {"08:30:00", Time, Less, "17:00", true},
        {10, Variant, Greater, "9", true},
        {"01644", Text, ContainsAnItem, "01643;01644", false},
        {"01644", Text, ContainsAnItem, "01643,01644", true},
    };
    for (const auto &[tested, type, op, value, holds] : cases)
        EXPECT_EQ(valueMatches(tested, type, op, value), holds) << qPrintable(tested.toString()) << " and " << value;
}

TEST(ApprovalRights, FollowTheStepsOfTheEmployee)
{
    const auto deputy = [](const char *code) { return FlowPerson{.code = code, .isDeputy = true}; };
    const auto approved = [](const char *code) { return FlowPerson{.code = code, .state = FlowPerson::Approved}; };
    // Step 1 is the submitter's. Step 3 lets deputies decide alongside the others, and step 4 may
    // be decided before its turn; step 2 allows neither.
    const QList<FlowStep> steps = {
        {.sort = 1, .people = {approved("clerk")}},
        {.sort = 2, .people = {{"first"}, {"both"}, approved("done"), deputy("idle")}},
        {.sort = 3, .deputiesDecide = true, .people = {{"second"}, deputy("alongside")}},
        {.sort = 4, .mayDecideAhead = true, .people = {{"both"}, deputy("ahead")}},
    };
    // Packs the rights into letters: D for deciding, C for choosing the step, T for terminating.
    const auto rights = [&](const char *code, int process, const QString &billState = state::InReview) {
        const ApprovalRights own = approvalRights(steps, process, billState, code);
        return QString(own.decides ? "D" : "") + (own.choosesStep ? "C" : "") + (own.terminates ? "T" : "");
    };

    EXPECT_EQ(rights("first", 2), "D");
    // Belongs to the current step and to step 4, which may be decided ahead, so there is a choice
    // to make.
    EXPECT_EQ(rights("both", 2), "DC");
    EXPECT_EQ(rights("both", 4), "D");
    EXPECT_EQ(rights("alongside", 3), "D");
    EXPECT_EQ(rights("ahead", 2), "DC");
    // At step 2, done has already approved, idle is a deputy without a say, second and alongside
    // wait for step 3, and stranger is in no step.
    for (const char *code : {"done", "idle", "second", "alongside", "stranger"})
        EXPECT_EQ(rights(code, 2), "") << code;
    EXPECT_EQ(rights("first", 2, state::Rejected), "");
    // A rejected bill is back with its submitter, who can end the flow; the approvers have no
    // rights until then.
    EXPECT_EQ(rights("clerk", 2, state::Rejected), "T");
    EXPECT_EQ(rights("clerk", 4, state::Approved), "");
}

TEST(BillKinds, StoredNamesMustBeThoseOfABillTable)
{
    // Compares addresses, since the lookup returns the shared object itself. The table is found
    // whatever its case, but the number column must be the one that belongs to it.
    EXPECT_EQ(&billKindOfTable("PO_PURCHASE_HEAD", "PoNumber"), &bills::Purchase);
    EXPECT_THROW(billKindOfTable("Po_Purchase_Head", "BillNo"), Error);
    EXPECT_THROW(billKindOfTable("SS_User_List; --", "BillNo"), Error);
}

} // namespace
} // namespace quvex::admin
