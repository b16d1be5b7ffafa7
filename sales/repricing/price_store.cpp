/*
 * Holds the SQL behind the price correction: the snapshot, the reads and two separate ways of
 * writing. storeFeeTotal() updates one line at once, while storeCorrectedPrices() gathers the
 * updates of all lines and the head and runs them as one batch.
 */
#include "sales/repricing/price_store.h"

#include "admin/bills/bill_lines.h"

namespace quvex::sales {

void backUpPrices(qint64 quoId, const QString &quoNumber)
{
    execute("EXEC Sp_Quotation_Backup2 :id, :number, :myEmpId, :myEmpName", {{"id", quoId}, {"number", quoNumber}});
}

DataRow readPricedHead(qint64 quoId)
{
    // The LEFT JOIN keeps the head even if its CustId matches no customer; MoneyDigit is then
    // NULL.
    return queryRow(R"(
        SELECT H.IsTax, H.CustPo, C.MoneyDigit
        FROM OP_Quotation_Head H LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        WHERE H.Id = :id)",
                    {{"id", quoId}});
}

Rows readUndeliveredLines(qint64 quoId)
{
    // A line may have several open weighings; MIN settles on one, and ISNULL turns none into 0. A
    // single delivery row is enough to leave the whole line out.
    return query(R"(
        SELECT L.*,
               (SELECT ISNULL(MIN(Id), 0) FROM OE_Order_Complete
                WHERE LineId = L.Id AND IsMerge = 1 AND IsSelect = 1 AND IsDelivery = 0) AS MergeId
        FROM OP_Quotation_Line L
        WHERE L.HeadId = :id AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE LineId = L.Id)
        ORDER BY L.LineNo)",
                 {{"id", quoId}});
}

QStringList linesWeighedWith(qint64 mergeId)
{
    return queryTexts("EXEC Sp_Get_MergeLine :id", {{"id", mergeId}});
}

double storeFeeTotal(qint64 lineId)
{
    const double total =
        queryNumber("SELECT SUM(Amt) FROM OP_Quotation_Line_Item WHERE LineId = :id", {{"id", lineId}});
    // Adds the fees to the charges as stored, which may differ from those typed in the window and
    // not saved yet.
    execute("UPDATE OP_Quotation_Line SET OtherAmt = :total, LineAmt = MAmt + PAmt + HAmt + :total WHERE Id = :id",
            {{"total", total}, {"id", lineId}});
    return total;
}

void storeCorrectedPrices(qint64 quoId, const NamedValues &head, const std::vector<DataRow> &lines)
{
    // OtherAmt is not among them because storeFeeTotal() writes it.
    static const QStringList fields{"WtType", "MPrice", "MUnit", "MAmt", "PPrice",  "PUnit",
                                    "PAmt",   "HPrice", "HUnit", "HAmt", "LineAmt", "Remark"};
    SqlBatch batch;
    for (const DataRow &line : lines) {
        // A save in the editor gives unused lines new ids; the corrections would then go nowhere.
        batch.updateRow("OP_Quotation_Line", line.id(), admin::storedValues(line, fields))
            .requireChange("已在其它设备上修改，请重新加载！");
    }
    if (!head.empty())
        batch.updateRow("OP_Quotation_Head", quoId, head);
    batch.run();
}

} // namespace quvex::sales
