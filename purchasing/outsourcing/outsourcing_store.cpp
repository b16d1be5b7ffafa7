/*
 * Holds the queries and writes behind the outsourcing lists, the printout and the goods return.
 * Reads take order data from the head and line tables or their views and add contract and supplier
 * details by outer joins, so a line stays listed when those details are absent. Returns and
 * cancellations are left to stored procedures, whose result goes back to the caller to judge.
 * Recording a print is the one direct update.
 */
#include "purchasing/outsourcing/outsourcing_store.h"

#include "purchasing/outsourcing/outsourcing_rules.h"
#include "shell/session/session.h"

namespace quvex::purchasing {

Sql outsourcedLines(QDate first, QDate last, const QString &supNumber, bool onlyOpen)
{
    // unComQty and Qty2 start from the same difference: with 10 pieces sent and 4 returned, both
    // are 6. They are separate columns so that the user can edit Qty2 while unComQty still shows
    // what is open.
    return {R"(
        SELECT H.Id AS HeadId, H.BillNo, H.ExProdType, H.SupNumber, H.SupAliasName, H.DeliveryDate, H.IsTax,
               H.DeliveryType, H.PaymentType, H.Remark, H.ApproveBy, H.ApproveTime, H.PrintBy,
               L.Id AS LineId, L.OrderNo, L.LineNo, L.SortNo, L.SalesType, L.SteelCode, L.Size, L.Hardness, L.Chamfer,
               L.Tolerance, L.Qty, L.Weight, L.Price, L.Unit, L.LineAmt, L.Remark AS LineRemark,
               L.ComQty, L.Qty - L.ComQty AS unComQty, L.Qty - L.ComQty AS Qty2, C.CustNumber, C.CustAliasName
        FROM AP_ExProd_Head H
        JOIN V_ExProd_Line L ON L.HeadId = H.Id
        LEFT JOIN OP_Quotation_Head C ON C.Id = L.OrderId
        WHERE :filter
        ORDER BY H.BillNo, L.SortNo)",
            {{"filter", Conditions("H.ApproveStatus = '已审核'")
                            .days("H.ApproveTime", first, last)
                            .equals("H.SupNumber", supNumber)
                            .addIf(onlyOpen, "L.Qty > L.ComQty")}}};
}

Sql returnedLines(QDate first, QDate last, const QString &supNumber)
{
    // A return line points to its order line through ExLineId, and that order line points to the
    // contract line through LineId. The two ids are not interchangeable.
    return {R"(
        SELECT H.Id, H.BillNo, H.SupId, H.SupNumber, S.SupName, H.CreateBy, H.CreateTime, H.OrgName,
               R.Qty, R.Weight, R.Amt, L.Price, L.Unit, L.OrderNo, L.LineNo, L.Hardness, L.Tolerance,
               Q.SteelCode, Q.MouldNo,
               dbo.Fn_GetSizeStr(Q.SalesType, Q.IsRing, Q.Thick, Q.Width, Q.Length, 0, 0) AS Size
        FROM AP_ExProd_CompHead H
        JOIN V_ExProd_Return R ON R.HeadId = H.Id
        JOIN AP_ExProd_Line L ON L.Id = R.ExLineId
        LEFT JOIN OP_Quotation_Line Q ON Q.Id = L.LineId
        LEFT JOIN BS_Supplier_List S ON S.Id = H.SupId
        WHERE :filter
        ORDER BY H.Id, R.Id)",
            {{"filter", Conditions().days("H.CreateTime", first, last).equals("H.SupNumber", supNumber)}}};
}

QStringList outsourcingPrintColumns()
{
    // Each name is an output column of outsourcingPrintRows(), so it can stand in ORDER BY without
    // a table prefix. The string pieces end in a space because the split would otherwise join two
    // names.
    return QString("BillNo ExProdType SupAliasName DeliveryDate PrintBy PrintTime ApproveBy ApproveTime OrderNo SortNo "
                   "LineNo Qty Weight SteelDesc Hardness Chamfer Tolerance LineRemark SalesType SteelCode Thick Width "
                   "Length MouldNo Attribute1 Attribute2 Attribute3 Attribute4 Attribute5 Attribute6 Attribute7 "
                   "CustNumber CustAliasName")
        .split(' ');
}

// orderBy becomes part of the statement text through Sql(), unlike the order id, so it must be a
// complete ORDER BY clause.
Rows outsourcingPrintRows(qint64 orderId, const QString &orderBy)
{
    // The rows are read before the print is recorded. A first print therefore shows the current
    // user and time as PrintBy and PrintTime and leaves ReprintBy blank; a later one shows the
    // recorded name and time, with the current user as ReprintBy. A NULL PrintBy counts as not
    // printed, since its comparison with '' is not true.
    return query(R"(
        SELECT :orgName AS OrgName, A.BillNo, A.ExProdType, A.SupAliasName, A.DeliveryDate, A.Remark AS HRemark,
               A.ApproveBy, A.ApproveTime,
               IIF(A.PrintBy <> '', A.PrintBy, :myEmpName) AS PrintBy,
               IIF(A.PrintBy <> '', A.PrintTime, :now) AS PrintTime,
               IIF(A.PrintBy <> '', :myEmpName, '') AS ReprintBy,
               B.SortNo, B.OrderNo, B.LineNo, B.SteelDesc, B.Qty, B.Weight, B.Hardness, B.Tolerance, B.Chamfer,
               B.Remark AS LineRemark, C.SalesType, C.SteelCode, C.IsRing, C.Thick, C.Width, C.Length, C.MouldNo,
               C.Attribute1, C.Attribute2, C.Attribute3, C.Attribute4, C.Attribute5, C.Attribute6, C.Attribute7,
               dbo.Fn_GetSizeStr(C.SalesType, C.IsRing, C.Thick, C.Width, C.Length, 1, 0) AS Size,
               D.CustNumber, D.CustAliasName
        FROM AP_ExProd_Head A
        JOIN AP_ExProd_Line B ON B.HeadId = A.Id
        LEFT JOIN OP_Quotation_Line C ON C.Id = B.LineId
        LEFT JOIN OP_Quotation_Head D ON D.Id = C.HeadId
        WHERE A.Id = :id AND A.ApproveStatus = '已审核'
        :orderBy)",
                 {{"id", orderId},
                  {"orgName", session().orgCName},
                  {"now", QDateTime::currentDateTime()},
                  {"orderBy", Sql(orderBy)}});
}

void markOutsourcingPrinted(qint64 orderId, bool overwrite)
{
    // Without overwrite, the added condition matches no row once PrintBy is filled, so a reprint
    // changes nothing. ISNULL lets orders with a NULL name count as unprinted.
    execute(updateSql("AP_ExProd_Head", stamped("Print"),
                      Conditions(byId(orderId)).addIf(!overwrite, "ISNULL(PrintBy, '') = ''")));
}

ProcedureResult returnGoods(const std::vector<DataRow> &lines)
{
    std::vector<NamedValues> rows;
    for (const DataRow &line : lines) {
        // The weight is a share of the whole line sent, not of its open rest: for 10 pieces of 25
        // kg in all, taking back 4 books 10 kg, whatever came back earlier.
        const int pieces = line.integer("Qty2");
        rows.push_back({{"BillNo", line.text("BillNo")},
                        {"ExLineId", line.id("LineId")},
                        {"Qty", pieces},
                        {"Weight", returnedWeight(pieces, line.integer("Qty"), line.number("Weight"))}});
    }
    // The rows must be in the temporary table before the procedure is called, because it receives
    // only their Guid and not the rows themselves.
    const QString guid = handOver("AP_ExProd_Temp", rows, created());
    return callProcedure("Sp_ExOrder_Return",
                         byMe({{"Guid", guid}, {"OrgId", session().orgId}, {"OrgCode", session().orgCode}}));
}

ProcedureResult cancelOutsourcing(qint64 orderId, qint64 lineId, bool wholeOrder)
{
    return callProcedure("Sp_ExProd_Cancel", byMe({{"Id", lineId}, {"HeadId", orderId}, {"IsAll", wholeOrder}}));
}

} // namespace quvex::purchasing
