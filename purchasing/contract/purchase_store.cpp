/*
 * Builds the queries on approved purchase contracts and carries out the changes made to them. The
 * two list queries are handed back unrun and share one selection of heads, while the print rows
 * and the updates are run here. The subquery for receipts serves both the plain question and the
 * condition inside the unapproval, so both mean the same by a receipt.
 */
#include "purchasing/contract/purchase_store.h"

#include "admin/bills/bill_state.h"
#include "admin/bills/bill_store.h"

namespace quvex::purchasing {

namespace {

// The conditions name the head as H, so a statement that takes them must give Po_Purchase_Head
// that alias.
Conditions selection(const ApprovedPurchases &contracts)
{
    return Conditions("H.ApproveStatus = '已审核'")
        .days("H.ApproveTime", contracts.first, contracts.last)
        .equals("H.SupNumber", contracts.supNumber);
}

Sql receiptLines(qint64 contractId)
{
    return {"SELECT 1 FROM Po_Purchase_Line L JOIN IV_Steel_In_Line R ON R.PoLineId = L.Id WHERE L.HeadId = :id",
            {{"id", contractId}}};
}

} // namespace

Sql purchaseLines(const ApprovedPurchases &contracts, bool onlyUnfinished)
{
    // The left join keeps a contract without lines as one row with a null LineId. Its Status is
    // null as well, and ISNULL turns that into '', so onlyUnfinished lets the row through; a bare
    // comparison with null would drop it.
    return {R"(
        SELECT H.Id, H.PoNumber, H.SupId, H.SupNumber, H.SupName, H.IsTax, H.Payment, H.DeliveryType, H.DeliveryDate,
               H.ShipNumber, H.ShipName, H.ShipPrice, H.ShipTax, H.Remark, H.ApproveStatus, H.OrgName,
               H.CreateBy, H.CreateTime, H.UpdateBy, H.UpdateTime,
               L.Id AS LineId, L.SteelCode, L.Production, L.Thick, L.ThickAdd, L.Width, L.WidthAdd, L.Length,
               L.LengthAdd, L.Qty, L.PoWeight, L.MPrice, L.MUnit, L.PPrice, L.PUnit, L.Amt, L.DeliveryStatus,
               L.Hardness, L.Tolerance, L.Remark AS LineRemark, L.QuoNumber, L.LineNo, L.Status, L.comQty, L.comWeight
        FROM Po_Purchase_Head H
        LEFT JOIN V_Purchase_Line L ON L.HeadId = H.Id
        WHERE :filter
        ORDER BY H.PoNumber, L.Id)",
            {{"filter", selection(contracts).addIf(onlyUnfinished, "ISNULL(L.Status, '') <> '已完成'")}}};
}

// PrintBy itself tells whether a contract was printed. Null and '' both count as not printed, and
// as null <> '' is not true in SQL, a contract is in exactly one of the two lists.
Sql purchasesToPrint(const ApprovedPurchases &contracts, bool printed)
{
    return {"SELECT H.* FROM Po_Purchase_Head H WHERE :filter ORDER BY H.PoNumber DESC",
            {{"filter", selection(contracts).add(printed ? "H.PrintBy <> ''" : "ISNULL(H.PrintBy, '') = ''")}}};
}

Rows purchasePrintRows(qint64 contractId)
{
    // PrintBy and PrintTime are the present user and moment, while the values stored in the head
    // go out as FirstPrintBy and FirstPrintTime. The supplier and the quotation are left joined,
    // so a line without them is still printed.
    return query(R"(
        SELECT H.PoNumber, H.OrgName, H.SupId, H.SupNumber, H.SupName, S.ContactPerson AS ContactMan, S.ContactTel,
               S.Fax AS ContactFax, S.SupAddress AS ContactAdd, CAST(H.ApproveTime AS DATE) AS ApproveDate,
               H.DeliveryDate, H.IsTax, H.Payment, H.Currency, H.DeliveryType, H.Remark, H.CreateBy, H.CreateTime,
               :myEmpName AS PrintBy, :now AS PrintTime, H.ApproveBy, H.ApproveTime,
               H.PrintBy AS FirstPrintBy, H.PrintTime AS FirstPrintTime,
               L.SteelCode, L.Production, L.IsRing, L.Qty, L.PoWeight AS Weight, L.MPrice, L.MUnit, L.PPrice, L.PUnit,
               L.Amt AS LineAmt, L.Remark AS LineRemark, L.DeliveryStatus, L.Hardness, L.Tolerance,
               L.QuoNumber, L.LineNo, Q.MouldNo, C.CustAliasName,
               dbo.Fn_GetSizeStr('', L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size,
               dbo.Fn_GetSizeStr('', L.IsRing, L.Thick + L.ThickAdd, L.Width + L.WidthAdd, L.Length + L.LengthAdd,
                                 1, 0) AS Size2
        FROM Po_Purchase_Head H
        LEFT JOIN Po_Purchase_Line L ON L.HeadId = H.Id
        LEFT JOIN BS_Supplier_List S ON S.Id = H.SupId
        LEFT JOIN OP_Quotation_Line Q ON Q.Id = L.LineId
        LEFT JOIN OP_Quotation_Head C ON C.Id = Q.HeadId
        WHERE H.Id = :id AND H.ApproveStatus = '已审核'
        ORDER BY L.Id)",
                 {{"id", contractId}, {"now", QDateTime::currentDateTime()}});
}

void markPurchasePrinted(qint64 contractId)
{
    // The added condition lets the first print stand: for a contract that already has a PrintBy
    // the update matches no row.
    ExecSqlOrShowError(
        updateSql("Po_Purchase_Head", stamped("Print"), byId(contractId) + " AND ISNULL(PrintBy, '') = ''"));
}

void setPurchaseLineStatus(qint64 lineId, const QString &status)
{
    updateRow("Po_Purchase_Line", lineId, {{"Status", status}});
}

void setPurchaseStatus(qint64 contractId, const QString &status)
{
    execute("UPDATE Po_Purchase_Line SET Status = :status WHERE HeadId = :id",
            {{"status", status}, {"id", contractId}});
}

bool hasReceipts(qint64 contractId)
{
    return QueryHasRows(receiptLines(contractId));
}

void unapprovePurchase(const QString &poNumber, qint64 contractId)
{
    using namespace admin;
    // An earlier answer of hasReceipts may be out of date by now, so the condition goes into the
    // batch itself, ahead of the change of state it protects.
    SqlBatch batch;
    batch.require("NOT EXISTS (" + receiptLines(contractId) + ")", PurchaseWasReceived);
    changeState(batch, bills::Purchase, poNumber, {state::Approved}, {{"ApproveStatus", state::Rejected}},
                PurchaseStateChanged);
    batch.run();
}

} // namespace quvex::purchasing
