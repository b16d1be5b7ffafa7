/*
 * Stores and removes the opening balances of customers as ordinary rows of AR_Account_List, told
 * apart by DeliveryId 0 and a QuoNumber ending in 期初. Saving and deleting build one SqlBatch that
 * first states its conditions, then makes the change and then recalculates the customer's opening
 * date. The same two row queries serve as conditions in the batch and as questions that a window
 * can ask beforehand.
 */
#include "finance/ledger/opening_entry.h"

#include "platform/core/numbers.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::finance {

namespace {

/// Goes by the lines and not by the row's sums, which a receipt and its refund bring back to 0.
Sql bookingsOf(qint64 id)
{
    return {"SELECT Id FROM AR_Receipt_Line WHERE BookId = :id UNION ALL SELECT Id FROM AR_Tax_Line WHERE BookId = :id",
            {{"id", id}}};
}

// The number holds the month but not the day, so cut-offs of 2024-03-01 and 2024-03-31 clash for
// the same customer, type and company. The entry's own id is excluded so that it can be saved
// again; the 0 of a new entry excludes nothing.
Sql twinsOf(const OpeningEntry &entry)
{
    return {R"(
        SELECT Id FROM AR_Account_List
        WHERE CustId = :customerId AND IsTax = :isTax AND DeliveryNo = :number AND OrgName = :company AND Id <> :id)",
            {{"customerId", entry.customer.id},
             {"isTax", entry.isForInvoice},
             {"number", entry.number()},
             {"company", entry.companyName},
             {"id", entry.id}}};
}

Sql none(const Sql &rows)
{
    return "NOT EXISTS (" + rows + ")";
}

/// Makes `change` to a stored entry, and recalculates the opening date of the customer that it belonged to.
void changeEntry(SqlBatch &batch, qint64 id, const Sql &change)
{
    // The former customer is read before the change, since afterwards an update has overwritten it
    // and a delete has removed it. The variable lives only within one batch, so these statements
    // have to be sent together. requireChange() stands directly behind the change that it tests.
    batch.require(none(bookingsOf(id)), openingEntryInUse)
        .add("DECLARE @FormerCustId INT = (SELECT CustId FROM AR_Account_List WHERE Id = :id)", {{"id", id}})
        .add(change)
        .requireChange("期初数据已被删除，请刷新重试 ...")
        .add("EXEC Sp_Calculate_InitDate @FormerCustId");
}

// The whole amount is open on one side only. For 123456 cents to collect, Amt and nrcAmt become
// 1234.56 and nicAmt 0; for an invoice the last two are swapped. Writing the open amount anew is
// right for a stored entry because changeEntry() demands that nothing is booked on it.
NamedValues columnsOf(const OpeningEntry &entry)
{
    const double amount = fromCents(entry.amount);
    return {{"DeliveryNo", entry.number()},
            {"QuoNumber", QString(entry.isForInvoice ? entry.toInvoice : entry.toCollect) + "期初"},
            {"BookDate", entry.cutOff},
            {"CustId", entry.customer.id},
            {"CustNumber", entry.customer.number},
            {"IsTax", entry.isForInvoice},
            {"Amt", amount},
            {"nrcAmt", entry.isForInvoice ? 0 : amount},
            {"nicAmt", entry.isForInvoice ? amount : 0},
            {"OrgId", session().orgId},
            {"OrgName", entry.companyName},
            {"rcDesc", entry.remark}};
}

} // namespace

QString OpeningEntry::number() const
{
    // The ids of customer and company are used rather than their names, so renaming either leaves
    // the number as it was.
    return QString("%1%2(%3-%4)")
        .arg(cutOff.toString("yyyyMM"), isForInvoice ? "期初票" : "期初款")
        .arg(customer.id)
        .arg(companyId);
}

Sql openingEntries()
{
    // The ending of QuoNumber is the one that columnsOf() writes; both have to change together.
    return R"(
        SELECT A.Id, A.CustId, A.CustNumber, C.CustName, C.CustAliasName, A.DeliveryNo, A.BookDate, A.Amt, A.IsTax,
               A.OrgName, A.CreateBy, A.CreateTime, A.UpdateBy, A.UpdateTime, A.rcDesc
        FROM AR_Account_List A
        LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE A.DeliveryId = 0 AND A.QuoNumber LIKE '%期初'
        ORDER BY A.CustId, A.Id)";
}

// An answer for the moment only: a booking may follow it, so changeEntry() puts the same condition
// into its batch.
bool isOpeningEntryInUse(qint64 id)
{
    return QueryHasRows(bookingsOf(id));
}

bool isOpeningEntryRepeated(const OpeningEntry &entry)
{
    return QueryHasRows(twinsOf(entry));
}

// When an entry moves from customer 57 to customer 60, changeEntry() recalculates 57 and the last
// statement 60. A new entry has no former customer and needs just the latter.
void saveOpeningEntry(const OpeningEntry &entry)
{
    SqlBatch batch;
    batch.require(none(twinsOf(entry)), openingEntryRepeated);
    if (entry.id == 0)
        batch.add(insertSql("AR_Account_List", created(columnsOf(entry))));
    else
        changeEntry(batch, entry.id, updateSql("AR_Account_List", updated(columnsOf(entry)), byId(entry.id)));
    batch.add("EXEC Sp_Calculate_InitDate :customerId", {{"customerId", entry.customer.id}}).run();
}

void deleteOpeningEntry(qint64 id)
{
    SqlBatch batch;
    changeEntry(batch, id, deleteSql("AR_Account_List", byId(id)));
    batch.run();
}

} // namespace quvex::finance
