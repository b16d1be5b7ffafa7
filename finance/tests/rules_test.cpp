/*
 * Checks the rules of an entry without a server or a window: how an amount is spread over open
 * rows, which items are handed over, which entries are refused and with what text, and how invoice
 * numbers are counted. The helpers build rows from bare amounts in cents, spread the entry's
 * amount over them as the first step, and reduce the result to its shares for comparison.
 */
#include "finance/allocation/allocation_rules.h"
#include "finance/query/invoice_numbers.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>

namespace quvex::finance {
namespace {

using Amounts = std::vector<Cents>;

// Rows get the ids 1, 2, 3 and so on, and keep the default tick, which makes them take part in the
// spreading.
OpenItems spread(const Amounts &open, Cents amount)
{
    OpenItems items;
    for (const Cents each : open)
        items.push_back({.id = qint64(items.size()) + 1, .open = each});
    SpreadAmount(items, amount);
    return items;
}

Amounts sharesOf(const OpenItems &items)
{
    Amounts shares;
    for (const OpenItem &item : items)
        shares.push_back(item.share);
    return shares;
}

// Parses the typed text to spread it, but also keeps the text itself, because the checks judge
// what was typed.
Entry entryOf(std::optional<EntryType> type, const Amounts &open, const QString &amount, const QString &reason = {})
{
    return {type, amount, reason, spread(open, centsOf(amount))};
}

TEST(Allocation, FillsTheRowsInTheirOrderAndUsesCreditsUpWhole)
{
    // 120 fills the first row with 100 and leaves 20 for the second. In the next case 200 exceeds
    // the 150 that is open, and the spare 50 goes to no row.
    EXPECT_EQ(sharesOf(spread({100, 50, 40}, 120)), (Amounts{100, 20, 0}));
    EXPECT_EQ(sharesOf(spread({100, 50}, 200)), (Amounts{100, 50}));
    // A credit adds to what can be paid: 70 and the 30 of the credit cover the whole 100. With an
    // amount of 0, the credit alone pays 30.
    EXPECT_EQ(sharesOf(spread({100, -30}, 70)), (Amounts{100, -30}));
    EXPECT_EQ(sharesOf(spread({-30, 100}, 0)), (Amounts{-30, 30}));
    EXPECT_EQ(sharesOf(spread({100, 50}, -20)), (Amounts{-20, 0}));

    // Unticked rows end at 0 even if they held a share before, and an unticked credit adds
    // nothing: the third row gets just the 40.
    OpenItems items{{.open = -30, .ticked = false}, {.open = 100, .ticked = false, .share = 100}, {.open = 50}};
    SpreadAmount(items, 40);
    EXPECT_EQ(sharesOf(items), (Amounts{0, 0, 40}));
}

TEST(Allocation, HandsOverTheDifferenceOnlyForAnAdvanceOrWithAReason)
{
    using enum EntryType;
    // The third row has a share of 0 and is left out. With a reason, the 50.00 missing from 350.00
    // follows as an item of its own.
    EXPECT_EQ(sharesOf(entryOf(Goods, {200'00, 150'00, 10'00}, "300").handedItems()), (Amounts{200'00, 100'00}));
    EXPECT_EQ(sharesOf(entryOf(Goods, {200'00, 150'00}, "300", "差异").handedItems()),
              (Amounts{200'00, 100'00, 50'00}));
    // An advance has no rows, so its whole amount becomes one negative item.
    EXPECT_EQ(sharesOf(entryOf(Advance, {}, "500").handedItems()), (Amounts{-500'00}));
    EXPECT_EQ(sharesOf(entryOf(Balancing, {100'00, -30'00}, "0", "坏账").handedItems()), (Amounts{30'00, -30'00}));

    // Of 100.00, leaving 50.00 is not yet much, but 50.01 is. Without a reason not even 99.00
    // counts, as nothing is written off.
    EXPECT_FALSE(entryOf(Goods, {100'00}, "50", "坏账").writesOffMuch());
    EXPECT_TRUE(entryOf(Goods, {100'00}, "49.99", "坏账").writesOffMuch());
    EXPECT_FALSE(entryOf(Goods, {100'00}, "1").writesOffMuch());
}

TEST(Allocation, RefusesWhatItsTypeDoesNotAllow)
{
    using enum EntryType;
    const struct
    {
        // The cases run through the three checks below in order, and an empty objection means that
        // the entry is accepted. An amount of 0 passes for receipts when a credit offsets a debt,
        // but not for payments. Balancing a lone 80.00 receipt row counts as nothing ticked,
        // because without a credit its share is 0.
        const EntryRules &rules;
        Entry entry;
        QString objection;
    } cases[] = {
        {receiptRules, entryOf(Goods, {100'00}, "12.345"), "实收金额不正确，请检查 ..."},
        {invoiceRules, entryOf(Goods, {100'00}, "1,200"), "开票金额不正确，请检查 ..."},
        {receiptRules, entryOf(Advance, {}, "0"), "预收金额不能为0，请检查 ..."},
        {paymentRules, entryOf(Goods, {100'00, -30'00}, "0"), "实付金额不能为0，请检查 ..."},
        {receiptRules, entryOf(Goods, {100'00, -30'00}, "0"), ""},
        {receiptRules, entryOf(Goods, {100'00}, "0"), "至少应勾选两项数据，请检查 ..."},
        {invoiceRules, entryOf({}, {100'00}, "100"), "开票类型不能为空，请检查 ..."},
        {receiptRules, entryOf(Goods, {100'00}, "100", "坏账"), "无差异金额，无需选择差异原因！"},
        {receiptRules, entryOf(Advance, {100'00}, "50"), "预收款不能勾选任何项目！"},
        {paymentRules, entryOf(Advance, {}, "50", "坏账"), "预付款，差异原因必须为空！"},
        {receiptRules, entryOf(Balancing, {100'00}, "5", "坏账"), "平账模式，实收金额应为0！"},
        {receiptRules, entryOf(Balancing, {100'00}, "0"), "平账模式，差异原因不能为空！"},
        {invoiceRules, entryOf(Balancing, {100'00, 5'00}, "0", "平账"), "平账模式，请勾选唯一项。"},
        {invoiceRules, entryOf(Balancing, {-5'00}, "0", "平账"), ""},
        {paymentRules, entryOf(Balancing, {80'00}, "0", "坏账"), "平账模式，请勾选唯一项。"},
        {receiptRules, entryOf(Balancing, {80'00}, "0", "坏账"), "未勾选任何项目，请检查 ..."},
        {receiptRules, entryOf(Balancing, {100'00, -30'00}, "0", "坏账"), ""},
        {receiptRules, entryOf(Goods, {}, "50"), "未勾选任何项目，请检查 ..."},
    };
    for (const auto &[rules, entry, expected] : cases) {
        auto objection = checkAmountAndType(rules, entry);
        // The first objection stands, so a case with several faults expects the text of the
        // earliest check.
        objection = objection ? objection : checkReason(entry);
        objection = objection ? objection : checkRows(rules, entry);
        EXPECT_EQ(objection.value_or(Objection()).text, expected);
    }
}

TEST(InvoiceNumbers, NameOneARangeOrAList)
{
    // A range counts both ends, 15 - 10 + 1 = 6, and a reversed one goes below zero, 10 - 15 + 1 =
    // -4. Numbers of 4 or 11 digits and a trailing slash make the whole text count as 0.
    const std::pair<const char *, int> cases[] = {
        {"26410801", 1}, {"00010-00015", 6}, {"00015-00010", -4}, {"1234567/1234568/1234570", 3},
        {"1234", 0},     {"12345678901", 0}, {"12345/", 0},       {"", 0},
    };
    for (const auto &[numbers, count] : cases)
        EXPECT_EQ(invoiceCount(numbers), count) << numbers;
}

} // namespace
} // namespace quvex::finance
