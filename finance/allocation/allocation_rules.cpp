/*
 * Shares an amount out over ticked rows and decides whether an entry may be booked, working on
 * plain values without window or database. SpreadAmount() sets the shares, and settledItems(),
 * handedItems() and the checks read them, so it has to run again after each change of amount or
 * ticks. The checks return the first objection, or nothing when the entry passes. checkRows()
 * relies on checkAmountAndType() having passed before.
 */
#include "finance/allocation/allocation_rules.h"

#include <QStringList>

namespace quvex::finance {

const EntryRules receiptRules{"预收款", "实收金额", "款项类型", true,
                              "实收金额为负数，这是一笔退款：将退还客户 %1 元。是否确认退款？"};
const EntryRules invoiceRules{"预开票", "开票金额", "开票类型", false,
                              "开票金额为负数，这是一张红字发票：将冲减已开发票 %1 元。是否确认？"};
const EntryRules paymentRules{"预付款", "实付金额", "款项类型", false,
                              "实付金额为负数，这是供应商的退款：将收回 %1 元。是否确认退款？"};

namespace {

using Field = Objection::Field;

// In cents, so 50.00. Exactly 50.00 still passes without a question; the window's question names
// the same limit in its text.
constexpr Cents usualWriteOff = 50'00;

// Counts rows with a share, not ticks: a ticked row that got nothing does not stand in the way.
std::optional<Objection> checkAdvance(const EntryRules &rules, const Entry &entry)
{
    if (!entry.settledItems().empty())
        return Objection{rules.advanceType + "不能勾选任何项目！"};
    if (entry.hasReason())
        return Objection{rules.advanceType + "，差异原因必须为空！", Field::Reason};
    return {};
}

std::optional<Objection> checkBalancing(const EntryRules &rules, const Entry &entry)
{
    if (!rules.offsetsRows && entry.settledItems().size() != 1)
        return Objection{"平账模式，请勾选唯一项。"};
    if (entry.amount() != 0)
        return Objection{"平账模式，" + rules.amountName + "应为0！", Field::Amount, "警告"};
    if (!entry.hasReason())
        return Objection{"平账模式，差异原因不能为空！", Field::Reason};
    return {};
}

// Only receipts get here with an amount of 0. Then a credit and a row must offset each other: with
// 100.00 and -100.00 both get a share, and the entry passes.
std::optional<Objection> checkGoods(const Entry &entry)
{
    if (entry.amount() == 0 && entry.settledItems().size() < 2)
        return Objection{"至少应勾选两项数据，请检查 ...", Field::Amount};
    return {};
}

} // namespace

// The window turns the index of the chosen name into an EntryType, so a changed order would book
// entries under the wrong type.
QStringList EntryRules::typeNames() const
{
    return {"货款", advanceType, "平账"};
}

Cents tickedTotal(const OpenItems &items)
{
    Cents total = 0;
    for (const OpenItem &item : items)
        total += item.ticked ? item.open : 0;
    return total;
}

// Rows of 100, -30 and 50 with an amount of 90: the credit raises the pool to 120, the first row
// takes 100 and the last 20. With -50 the pool is -20, and the first row takes all of it. What is
// left when every row is full goes into no share and shows only in difference().
void SpreadAmount(OpenItems &items, Cents amount)
{
    Cents pool = amount;
    for (OpenItem &item : items) {
        item.share = item.ticked ? std::min<Cents>(item.open, 0) : 0;
        pool -= item.share;
    }
    for (OpenItem &item : items) {
        // For a credit the room left is 0, so it takes nothing more from a positive pool.
        const Cents taken = item.ticked ? std::min(item.open - item.share, pool) : 0;
        item.share += taken;
        pool -= taken;
    }
}

QString proposedAmount(Cents tickedTotal)
{
    return tickedTotal < 0 ? QString() : amountText(tickedTotal);
}

bool Entry::writesOffMuch() const
{
    // For an advance the difference is the credit itself, not a loss. Otherwise too much counts
    // like too little.
    return type != EntryType::Advance && hasReason() && std::abs(difference()) > usualWriteOff;
}

OpenItems Entry::settledItems() const
{
    // A ticked row that takes nothing is left as it is, also when balancing: it would be written off whole.
    OpenItems settled;
    std::ranges::copy_if(items, std::back_inserter(settled),
                         [](const OpenItem &item) { return item.ticked && item.share != 0; });
    return settled;
}

OpenItems Entry::handedItems() const
{
    OpenItems handed = settledItems();
    // An advance of 500.00 without rows gives a difference row of -500.00. Goods of 100.00 paid
    // with 98.00 give one of 2.00, but only with a reason; without it no such row is handed over.
    if (difference() != 0 && (type == EntryType::Advance || (type == EntryType::Goods && hasReason())))
        handed.push_back({.id = DifferenceRowId, .share = difference()});
    return handed;
}

std::optional<Objection> checkAmountAndType(const EntryRules &rules, const Entry &entry)
{
    if (!isAmount(entry.typedAmount))
        return Objection{rules.amountName + "不正确，请检查 ...", Field::Amount, "警告"};
    if (entry.amount() == 0 && rules.offsetsRows && entry.type == EntryType::Advance)
        return Objection{"预收金额不能为0，请检查 ...", Field::Amount};
    // A missing type also differs from Balancing, so a zero is objected to before the missing type
    // is.
    if (entry.amount() == 0 && !rules.offsetsRows && entry.type != EntryType::Balancing)
        return Objection{rules.amountName + "不能为0，请检查 ...", Field::Amount};
    if (!entry.type)
        return Objection{rules.typeName + "不能为空，请检查 ...", Field::Type, "警告"};
    return {};
}

std::optional<Objection> checkReason(const Entry &entry)
{
    if (entry.hasReason() && entry.difference() == 0)
        return Objection{"无差异金额，无需选择差异原因！", Field::Reason};
    return {};
}

std::optional<Objection> checkRows(const EntryRules &rules, const Entry &entry)
{
    const auto objection = entry.type == EntryType::Advance     ? checkAdvance(rules, entry)
                           : entry.type == EntryType::Balancing ? checkBalancing(rules, entry)
                                                                : checkGoods(entry);
    // Comes after the checks by type, whose texts are more exact. An advance passes because its
    // difference row is handed over.
    if (!objection && entry.handedItems().empty())
        return Objection{"未勾选任何项目，请检查 ...", Field::None, "警告"};
    return objection;
}

} // namespace quvex::finance
