/*
 * Describes the three ledgers that can be settled and reads and books them through one set of
 * methods. Each OpenLedger names its table, columns, query and procedure, and the methods build
 * their SQL from these names, so another ledger needs only another description. rows() and
 * months() share the offered query, while balance() sums the bare table. book() writes the shares
 * to a hand-over table and then calls the procedure.
 */
#include "finance/allocation/allocation_store.h"

#include "platform/core/numbers.h"
#include "shell/session/session.h"

namespace quvex::finance {

// Credits are offered too, as only an open amount of 0 is left out. NOT IN also drops rows whose
// QuoNumber is NULL. The month comes from the customer's CheckDay and may differ from the calendar
// month. Rows without a delivery note are filled first.
const OpenLedger amountsToReceive{
    .partners = customers,
    .table = "AR_Account_List",
    .openField = "nrcAmt",
    .settledField = "rcAmt",
    .offered = R"(
        SELECT A.Id, A.DeliveryNo, A.QuoNumber, A.BookDate, A.CustNumber, C.CustName, A.Qty, A.Weight, A.Amt, A.rcAmt,
               A.nrcAmt, A.IsTax, A.DeliveryId, dbo.Fn_GetCustMonth(A.BookDate, C.CheckDay) AS ChargeMonth
        FROM AR_Account_List A
        JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE A.CustId = :partnerId AND A.nrcAmt <> 0 AND A.BookDate >= C.InitDate
          AND A.QuoNumber NOT IN ('发票期初', '预开票'))",
    .order = "IIF(DeliveryId = 0, 0, 1), BookDate, DeliveryNo",
    .handOverTable = "AR_Receipt_Temp",
    .procedure = "Sp_AR_Receipt",
};

// The same table as amountsToReceive, but with its own pair of amounts, so invoicing a row leaves
// what is to be received of it alone. Only taxed rows are offered, by calendar month. The LEFT
// JOIN keeps rows that have no delivery note.
const OpenLedger amountsToInvoice{
    .partners = customers,
    .table = "AR_Account_List",
    .openField = "nicAmt",
    .settledField = "icAmt",
    .offered = R"(
        SELECT A.Id, A.DeliveryNo, A.QuoNumber, A.BookDate, A.CustNumber, H.CustName, A.Qty, A.Weight, A.Amt, A.icAmt,
               A.nicAmt, A.DeliveryId, CONVERT(CHAR(7), A.BookDate, 120) AS ChargeMonth
        FROM AR_Account_List A
        LEFT JOIN DV_Delivery_Head H ON H.Id = A.DeliveryId
        WHERE A.CustId = :partnerId AND A.IsTax = 1 AND A.nicAmt <> 0)",
    .order = "IIF(DeliveryId = 0, 0, 1), BookDate, DeliveryNo",
    .handOverTable = "AR_Tax_Temp",
    .procedure = "Sp_AR_Tax",
};

// Here rcAmt and nrcAmt are columns of the payables table: what has been paid and what is still to
// pay.
const OpenLedger amountsToPay{
    .partners = suppliers,
    .table = "AP_Account_List",
    .openField = "nrcAmt",
    .settledField = "rcAmt",
    .offered = R"(
        SELECT A.Id, A.BillNo, A.BillType, A.BookDate, A.SupNumber, S.SupName, A.Qty, A.Weight, A.Amt, A.IsTax, A.rcAmt,
               A.nrcAmt, A.BillId, CONVERT(CHAR(7), A.BookDate, 120) AS ChargeMonth
        FROM AP_Account_List A
        LEFT JOIN BS_Supplier_List S ON S.Id = A.SupId
        WHERE A.SupId = :partnerId AND A.nrcAmt <> 0)",
    .order = "IIF(BillId = 0, 0, 1), BookDate, BillNo",
    .handOverTable = "AP_Receipt_Temp",
    .procedure = "Sp_AP_Receipt",
};

// The offered query is nested because WHERE can't use the alias ChargeMonth on its own level.
// Column, query and order go in as Sql, being parts of the statement and not values. The window
// passes an empty month to get all rows.
Sql OpenLedger::rows(qint64 partnerId, const QString &month) const
{
    return {"SELECT O.*, :open AS curAmt, CAST(1 AS BIT) AS Flag FROM (:offered) O WHERE :filter ORDER BY :order",
            {{"open", Sql(openField)},
             {"offered", Sql(offered, {{"partnerId", partnerId}})},
             {"filter", Conditions().equals("ChargeMonth", month)},
             {"order", Sql(order)}}};
}

QStringList OpenLedger::months(qint64 partnerId) const
{
    return queryTexts("SELECT DISTINCT ChargeMonth FROM (:offered) O ORDER BY ChargeMonth",
                      {{"offered", Sql(offered, {{"partnerId", partnerId}})}});
}

// Leaves out the conditions of the offered query, so it can differ from the sum of the rows on
// show. Only the id is a bound value; the names come from the descriptions above.
Cents OpenLedger::balance(qint64 partnerId) const
{
    return toCents(
        queryNumber(QString("SELECT SUM(%1) FROM %2 WHERE %3 = :id").arg(openField, table, partners.field("Id")),
                    {{"id", partnerId}}));
}

ProcedureResult OpenLedger::book(const Partner &partner, const OpenItems &items, const NamedValues &arguments) const
{
    // Each row carries the open amount that the user saw, so that the procedure notices a colleague's booking.
    std::vector<NamedValues> shares;
    // The column names are those of the ledger itself. The difference row goes along with BookId 0
    // and an open amount of 0.
    for (const OpenItem &item : items)
        shares.push_back(
            {{"BookId", item.id}, {openField, fromCents(item.open)}, {settledField, fromCents(item.share)}});

    // handOver() runs while the arguments are put together, so the rows are in place when the
    // procedure looks for them by the Guid.
    return callProcedure(procedure, arguments
                                        + byMe({{"OrgId", session().orgId},
                                                {"Guid", handOver(handOverTable, shares)},
                                                {partners.field("Id"), partner.id},
                                                {partners.field("Number"), partner.number}}));
}

} // namespace quvex::finance
