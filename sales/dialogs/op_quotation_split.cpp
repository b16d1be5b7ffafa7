/*
 * Describes a contract to the shared split dialog: its number and customer, the query for its
 * lines, the columns to show and the stored procedure with its argument. The dialog does the rest,
 * and its result is returned unchanged.
 */
#include "sales/dialogs/op_quotation_split.h"

#include "shell/dialogs/split_dialog.h"

namespace quvex::sales {

QString ShowQuotationSplit(QWidget *owner, qint64 quoId)
{
    const DataRow head = queryRow("SELECT QuoNumber, CustName FROM OP_Quotation_Head WHERE Id = :id", {{"id", quoId}});
    // Handed over as a query, not as rows. The aliases SortNo and Size are what the column list
    // below refers to, so rename them in both places.
    const Sql lines(R"(
        SELECT Id, LineNo AS SortNo, SalesType, SteelCode, MouldNo, Qty, Weight,
               dbo.Fn_GetSizeStr(SalesType, IsRing, Thick, Width, Length, 1, 0) AS Size
        FROM OP_Quotation_Line WHERE HeadId = :id ORDER BY LineNo)",
                    {{"id", quoId}});
    return ShowSplitDialog(owner,
                           {.name = "Frm_Quotation_Split",
                            .caption = "报价合同拆分",
                            .numberLabel = "合同编号",
                            .number = head.text("QuoNumber"),
                            .customer = head.text("CustName"),
                            .lines = lines,
                            .columns = {col("SortNo", "序号"), col("SalesType", "销售类型"),
                                        col("SteelCode", "钢种编码"), col("Size", "尺寸"), col("MouldNo", "模具编号"),
                                        col("Qty", "件数").sum(), col("Weight", "重量").format("0.###").sum()},
                            .procedure = "Sp_Quotation_Split",
                            .arguments = {{"QuoId", quoId}}});
}

} // namespace quvex::sales
