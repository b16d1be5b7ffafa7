/*
 * Reads and changes defect bills, whose heads are in QC_NG_Head and whose lines are in QC_NG_Line;
 * steel, sizes and customer are joined in from the contract. Picking starts from bookedLines,
 * editing and approval use defectLinesSql, and approvedDefects feeds the query window.
 * Sp_QC_Salary has to run after a change of state, because it is told which bill to settle but not
 * what state the bill is in.
 */
#include "delivery/defects/defect_store.h"

#include "admin/bills/bill_state.h"
#include "admin/bills/bill_store.h"
#include "delivery/defects/defect_rules.h"

namespace quvex::delivery {

namespace {

/// Of a contract line L with its head H.
const QString ContractLineColumns = R"(
    H.QuoNumber, H.CustNumber, H.CustName, H.CustAliasName, H.BookTime, H.Id AS OrderId, L.Id AS LineId, L.LineNo,
    L.SteelCode, L.SalesType, L.Thick, L.Width, L.Length, L.Qty, ROUND(L.Weight / NULLIF(L.Qty, 0), 2) AS PieceWeight)";

} // namespace

QString defectLinesSql(int limit)
{
    // Without a limit the TOP clause is left empty and every line is read; a limit of 10 gives TOP
    // 10. NULLIF turns PieceWeight into NULL for a contract line of 0 pieces, where the division
    // would otherwise fail.
    return QString(R"(
        SELECT %1 %2, G.NGQty, dbo.Fn_GetSizeStr(L.SalesType, L.IsRing, L.Thick, L.Width, L.Length, 1, 0) AS Size
        FROM QC_NG_Line G
        JOIN OP_Quotation_Head H ON H.Id = G.OrderId
        JOIN OP_Quotation_Line L ON L.Id = G.LineId
        WHERE G.HeadId = :id
        ORDER BY G.Id)")
        .arg(limit > 0 ? "TOP " + QString::number(limit) : QString(), ContractLineColumns);
}

Sql bookedLines(const QString &customerNumber, const QString &partOfContractNumber)
{
    // The inner TOP 500 picks the latest contracts before the join, the outer one caps the lines
    // that come out of it. A contract with many lines therefore pushes older contracts off the
    // list.
    return {R"(
        SELECT TOP 500 :columns, L.Qty AS NGQty
        FROM (SELECT TOP 500 * FROM OP_Quotation_Head WHERE :filter ORDER BY BookTime DESC) H
        JOIN OP_Quotation_Line L ON L.HeadId = H.Id
        ORDER BY H.BookTime DESC, H.Id, L.LineNo)",
            {{"columns", Sql(ContractLineColumns)},
             {"filter", Conditions("BookBy <> ''")
                            .equals("CustNumber", customerNumber)
                            .contains("QuoNumber", partOfContractNumber)}}};
}

Rows workersOf(const DataRow &line, const QString &process)
{
    // DISTINCT folds repeated scans by one person into a single row; proposeWorker depends on that
    // when it counts the rows.
    return query(R"(
        SELECT DISTINCT ScanCode, ScanName
        FROM WM_Process_Data
        WHERE OrderNo = :QuoNumber AND LineNo = :LineNo AND ProcessName = :process)",
                 line.values({"QuoNumber", "LineNo"}) + NamedValues{{"process", process}});
}

Sql approvedDefects(QDate first, QDate last, const QString &partOfNumber)
{
    // A.* already brings the head's Id, so the line's own Id needs the name DefectLineId.
    return {R"(
        SELECT A.*, G.Id AS DefectLineId, G.HeadId, G.OrderId, G.OrderNo, G.LineId, G.LineNo, G.NGQty,
               L.SteelCode, L.SalesType, L.Thick, L.Width, L.Length, H.CustNumber, H.CustAliasName,
               dbo.Fn_Share(L.Weight, 0, G.NGQty, NULLIF(L.Qty, 0), H.WeightDigit) AS Weight
        FROM QC_NG_Head A
        JOIN QC_NG_Line G ON G.HeadId = A.Id
        JOIN OP_Quotation_Head H ON H.Id = G.OrderId
        JOIN OP_Quotation_Line L ON L.Id = G.LineId
        WHERE :filter
        ORDER BY A.BillNo, G.Id)",
            {{"filter", Conditions("A.ApproveStatus = :approved", {{"approved", admin::state::Approved}})
                            .days("A.QCDate", first, last)
                            .contains("A.BillNo", partOfNumber)}}};
}

DataRow readDefectNotice(qint64 defectId)
{
    QStringList lines;
    for (const DataRow &line : query(defectLinesSql(), {{"id", defectId}}))
        lines << noticeLine(line);
    // The joined lines travel as a bound value, so the report gets one row with the whole list in
    // a single field.
    return queryRow("SELECT *, :lines AS OrderInfo FROM QC_NG_Head WHERE Id = :id",
                    {{"lines", lines.join("\r\n")}, {"id", defectId}});
}

void markNoticePrinted(qint64 defectId)
{
    updateRow("QC_NG_Head", defectId, stamped("QCPrint"));
}

void settleDeductions(qint64 defectId, const QString &number)
{
    callProcedure("Sp_QC_Salary", byMe({{"QCId", defectId}, {"QCNumber", number}}));
}

void reopenDefect(qint64 defectId, const QString &number)
{
    SqlBatch batch;
    admin::changeState(batch, admin::bills::Defect, number, {admin::state::Approved},
                       {{"FlowId", 0}, {"ApproveStatus", admin::state::Rejected}}, DefectStateChanged);
    // Added after the state change and run in the same batch, so the procedure finds the bill
    // already rejected.
    batch.add(R"(
        DECLARE @RInt INT, @RValue NVARCHAR(500);
        EXEC Sp_QC_Salary :id, :number, :myEmpId, :myEmpName, @RInt OUTPUT, @RValue OUTPUT)",
              {{"id", defectId}, {"number", number}});
    batch.run();
}

} // namespace quvex::delivery
