/*
 * Builds the queries that follow booked contracts through the workshop, and stores the changes
 * made from those lists. The query builders take conditions on the aliases H (head) and L (line)
 * and set them into fixed SQL. The storing functions take a row of such a list and find their
 * records by its id columns: bookedLinesSql() gives the head as Id, workInProgressSql() as
 * OrderId, and both give the line as LineId. Renaming one of these columns therefore breaks the
 * storing as well.
 */
#include "production/progress/progress_store.h"

#include "production/completion/completion_store.h"

namespace quvex::production {

namespace {

// Shared by hasDelivery() and storeCorrections(), so that the question asked beforehand and the
// condition checked while storing stay the same.
Sql deliveriesOf(const DataRow &line)
{
    return {"SELECT 1 FROM OE_Order_Complete WHERE LineId = :id AND IsDelivery = 1", {{"id", line.id("LineId")}}};
}

} // namespace

// What each line has been through is kept in OE_Line_Trace, so that a long list does not look it up line by line.
Sql bookedLinesSql(const Conditions &filter)
{
    // Trace and customer are outer joins, so a line without a trace stays listed with an empty
    // curProcess. ExQty and ExComQty are NULL unless the trace marks the line as outsourced.
    // Remark2 sets its semicolon only after a remark that is not empty: 'a' and 'b' give 'a;b', ''
    // and 'b' give 'b'.
    return {R"(
        SELECT H.*, CONVERT(CHAR(19), H.BookTime, 20) AS BookTime2, CONVERT(CHAR(10), H.BookTime, 23) AS BookDate,
               L.Id AS LineId, L.LineNo, L.QuoStatus AS LQuoStatus, ISNULL(T.LastProcess, '') AS curProcess,
               L.SteelCode, L.SteelDesc, L.SalesType, L.Hardness, L.Thick, L.Width, L.Length, L.IsRing, L.MarginType,
               IIF(L.SalesType = '热处理', L.HotType,
                   dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0)) AS Size,
               CAST(NULL AS NVARCHAR(10)) AS SizeFlag, L.MouldNo, L.Qty, L.WtType, L.IsHandWt, L.Weight, L.NetWeight,
               L.MPrice, L.MUnit, L.MAmt, L.ProdType, L.PPrice, L.PUnit, L.PAmt, L.HotType, L.HPrice, L.HUnit, L.HAmt,
               L.OtherAmt, L.LineAmt, L.Tolerance, L.Chamfer, L.KLRemark, L.DeliveryFlag, L.HotProd,
               L.Remark AS LineRemark, L.Remark + IIF(L.Remark = '', '', ';') + L.ProdRemark AS Remark2,
               L.Attribute1, L.Attribute2, L.Attribute3, L.Attribute4, L.Attribute5, L.Attribute6, L.Attribute7,
               C.Attribute1 AS Attr1, C.Attribute2 AS Attr2, C.Attribute3 AS Attr3, C.Attribute4 AS Attr4,
               C.Attribute5 AS Attr5, C.Attribute6 AS Attr6, C.Attribute7 AS Attr7,
               IIF(T.IsOutsourced = 1, L.ExQty, NULL) AS ExQty, IIF(T.IsOutsourced = 1, L.ExComQty, NULL) AS ExComQty,
               T.DeliveryNo, T.SupAliasName
        FROM OP_Quotation_Head H
        JOIN V_Order_Line L ON L.HeadId = H.Id
        LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        LEFT JOIN OE_Line_Trace T ON T.LineId = L.Id
        WHERE H.OrgId = :myOrgId AND H.ApproveStatus = '已审核' AND H.BookBy <> '' AND :filter
        ORDER BY H.BookTime DESC, H.Id DESC, L.LineNo)",
            {{"filter", filter}}};
}

bool hasDelivery(const DataRow &line)
{
    return QueryHasRows(deliveriesOf(line));
}

void storeCorrections(const DataRow &line, const QString &customerPo, const NamedValues &lineTexts)
{
    // The delivery check is repeated in the batch because a delivery may be booked after
    // hasDelivery() was asked. Here line.id() is the head, and line.id("LineId") the line.
    SqlBatch()
        .require({"NOT EXISTS (:deliveries)", {{"deliveries", deliveriesOf(line)}}}, LineIsDelivered)
        .updateRow("OP_Quotation_Line", line.id("LineId"), lineTexts)
        .requireChange("此合同状态已改变,请刷新重试...")
        .updateRow("OP_Quotation_Head", line.id(), {{"CustPo", customerPo}})
        .run();
}

// The sign of the days from delivery date to today picks the group: due yesterday gives 1
// (overdue), today 0, tomorrow -1 (later). Overdue and today together become IN (1, 0).
Sql isDue(DueDates wanted)
{
    QVariantList signs;
    if (wanted.overdue)
        signs << 1;
    if (wanted.today)
        signs << 0;
    if (wanted.later)
        signs << -1;
    return {"SIGN(DATEDIFF(DAY, H.DeliveryDate, GETDATE())) IN (:signs)", {{"signs", signs}}};
}

Conditions contractsInProgress()
{
    return Conditions(isRunning("H")).add(hasUnfinishedLine());
}

// The open lines come from OE_Order_Open, and what they have been through from OE_Line_Trace, as for bookedLinesSql().
Sql workInProgressSql(const Conditions &filter)
{
    // The finished pieces go in as SQL text, not as a value, so done, open and open weight all
    // rest on one expression: 3 of 5 finished give comQty 3 and unQty 2. Numbers starting with R
    // are listed without approval, those with Q only once approved.
    return {R"(
        SELECT H.QuoNumber, H.CustNumber, H.CustAliasName, H.CustPo, H.DeliveryType, H.DeliveryRoute, H.DeliveryDate,
               H.DeliveryRemark, H.IsFromCust, H.IsUrgent, H.BookTime, CONVERT(CHAR(10), H.BookTime, 23) AS BookDate,
               L.Id AS LineId, H.Id AS OrderId, L.LineNo, L.SalesType, L.ProdType, L.SteelCode, L.MouldNo, L.HotProd,
               L.QuoStatus, L.ProdRemark, L.Tolerance, L.PlanDate, L.PlanRemark, L.DeliveryFlag, L.Size,
               L.Qty, :finished AS comQty, L.Qty - :finished AS unQty,
               CAST(dbo.Fn_Share(L.Weight, :finished, L.Qty - :finished, L.Qty, H.WeightDigit) AS FLOAT) AS unWeight,
               L.NGQty, IIF(T.IsOutsourced = 1, L.ExQty, NULL) AS ExQty,
               IIF(T.IsOutsourced = 1, L.ExComQty, NULL) AS ExComQty,
               IIF(T.IsOutsourced = 1, L.ExQty - L.ExComQty, NULL) AS ExUnQty,
               ISNULL(T.LastProcess, '') AS curProcess, dbo.Fn_Size_Flag(L.Weight, L.Qty) AS SizeFlag,
               DATEDIFF(DAY, H.DeliveryDate, GETDATE()) AS days
        FROM V_Order_Line L
        JOIN OP_Quotation_Head H ON H.Id = L.HeadId
        LEFT JOIN OE_Line_Trace T ON T.LineId = L.Id
        :finishedPieces
        WHERE (H.QuoNumber LIKE 'R%' OR (H.QuoNumber LIKE 'Q%' AND H.ApproveStatus = '已审核'))
          AND :running AND H.BookBy <> '' AND L.IsActive = 1 AND :unfinished AND :filter
        ORDER BY H.Id, L.LineNo)",
            {{"running", isRunning("H")},
             {"unfinished", isUnfinished()},
             {"filter", filter},
             {"finishedPieces", joinFinishedPieces()},
             {"finished", Sql(FinishedPieces)}}};
}

Rows readRouteSummary(const Sql &due)
{
    // Opened first sums the open lines to one row per contract; only then is the contract's whole
    // Qty fetched. Joined line by line, that total would be added once for each open line. With
    // lines of 5 and 7 pieces, of which only 2 of the first are open, the contract adds 12 to Qty
    // and 2 to unQty.
    return query(R"(
        WITH Opened AS (
            SELECT L.HeadId, SUM(L.Qty - :finished) AS unQty,
                   SUM(dbo.Fn_Share(L.Weight, :finished, L.Qty - :finished, L.Qty, D.WeightDigit)) AS unWeight
            FROM OP_Quotation_Line L
            JOIN OP_Quotation_Head D ON D.Id = L.HeadId
            :finishedPieces
            WHERE L.IsActive = 1 AND :unfinished
            GROUP BY L.HeadId
        ), Contracts AS (
            SELECT IIF(H.DeliveryRoute = '', '无', H.DeliveryRoute) AS Route, H.DeliveryDate, H.CustAliasName,
                   (SELECT SUM(Qty) FROM OP_Quotation_Line WHERE HeadId = H.Id) AS Qty, O.unQty, O.unWeight
            FROM Opened O
            JOIN OP_Quotation_Head H ON H.Id = O.HeadId
            WHERE H.ApproveStatus = '已审核' AND H.BookBy <> '' AND :due
        )
        SELECT Route, DeliveryDate, CustAliasName, SUM(Qty) AS Qty, SUM(unQty) AS unQty, SUM(unWeight) AS unWeight
        FROM Contracts
        GROUP BY Route, DeliveryDate, CustAliasName
        ORDER BY Route, DeliveryDate, CustAliasName)",
                 {{"unfinished", isUnfinished()},
                  {"due", due},
                  {"finishedPieces", joinFinishedPieces()},
                  {"finished", Sql(FinishedPieces)}});
}

void cancelContractLine(const DataRow &line)
{
    // The line is kept and only switched off. The status procedure runs second, so that it finds
    // the line already cancelled.
    updateRow("OP_Quotation_Line", line.id("LineId"), updated({{"IsActive", false}, {"QuoStatus", "已取消"}}));
    execute("EXECUTE dbo.Sp_Quotation_Status :id", {{"id", line.id("OrderId")}});
}

void storePlan(const DataRow &line, bool wholeContract, QDate date, const QString &remark)
{
    // Overwrites the earlier plan of the one line or of the whole contract; an empty remark is
    // stored as NULL.
    execute("UPDATE OP_Quotation_Line SET PlanBy = :myEmpName, PlanDate = :date, PlanRemark = :remark WHERE :lines",
            {{"date", date}, {"remark", nullIfEmpty(remark)}, {"lines", lineOrContract(line, wholeContract)}});
}

Sql outputValueSql(QDate day)
{
    return {"EXECUTE dbo.Sp_Get_Prod_Amt :day", {{"day", day}}};
}

} // namespace quvex::production
