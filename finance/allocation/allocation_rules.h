#pragma once

#include "finance/common/money.h"

#include <optional>
#include <vector>

/// How one amount, be it a receipt, an invoice or a payment, is shared out over the open rows of a ledger.
namespace quvex::finance {

/// The id of the row that hands a difference over to the booking procedure: the id of no ledger row.
constexpr qint64 DifferenceRowId = 0;

struct OpenItem
{
    qint64 id = 0;
    Cents open = 0; ///< Negative for a credit or a return.
    bool ticked = true;
    Cents share = 0;

    bool operator==(const OpenItem &) const = default;
};
using OpenItems = std::vector<OpenItem>;

Cents tickedTotal(const OpenItems &items);

/// Fills the ticked rows one after another. Ticked credits are used up whole, wherever they stand, and add to what
/// there is to share out. An amount below their sum is a refund, and the first ticked row takes the excess.
void SpreadAmount(OpenItems &items, Cents amount);

enum class EntryType {
    Goods,     ///< For the ticked rows.
    Advance,   ///< For no row; it becomes a credit.
    Balancing, ///< No amount; the ticked rows offset each other and the rest is written off.
};

/// What receipts, invoices and payments differ in.
struct EntryRules
{
    QString advanceType;
    QString amountName;
    QString typeName;
    /// A receipt of nothing may offset any number of rows. The others need an amount, or balance exactly one row.
    bool offsetsRows = false;
    /// Asked before a negative amount is booked, which gives money back; %1 is the sum.
    QString refundQuestion = {};

    /// In the order of EntryType.
    QStringList typeNames() const;
};

extern const EntryRules receiptRules;
extern const EntryRules invoiceRules;
extern const EntryRules paymentRules;

/// What the user has entered.
struct Entry
{
    std::optional<EntryType> type;
    QString typedAmount;
    QString reason;
    OpenItems items;

    Cents amount() const { return centsOf(typedAmount); }
    /// Positive when the amount falls short of the ticked rows.
    Cents difference() const { return tickedTotal(items) - amount(); }
    bool hasReason() const { return !reason.isEmpty(); }
    /// Whether more would be written off than goes without asking.
    bool writesOffMuch() const;
    /// A negative amount gives money back, or takes an invoice back.
    bool isRefund() const { return amount() < 0; }
    /// The rows that the entry settles.
    OpenItems settledItems() const;
    /// What the booking procedure is handed: those rows and, where it counts, the difference as the row with the id
    /// DifferenceRowId.
    OpenItems handedItems() const;
};

/// What the amount box offers for the ticked rows: their total, but never a negative one. Money that goes back to the
/// partner is booked only when the user has typed it.
QString proposedAmount(Cents tickedTotal);

struct Objection
{
    enum class Field { None, Amount, Type, Reason };

    QString text;
    Field field = Field::None;
    QString caption = "提示";
};

// The checks of an entry, in their order. The window asks its questions between them.

std::optional<Objection> checkAmountAndType(const EntryRules &rules, const Entry &entry);
std::optional<Objection> checkReason(const Entry &entry);
std::optional<Objection> checkRows(const EntryRules &rules, const Entry &entry);

} // namespace quvex::finance
