/*
 * Defines the grid columns of a note's lines and adapts them to the note in focus. noteLineColumns
 * adds a column for each attribute field once, and showColumnsOf later changes only captions and
 * visibility, so it needs a grid built from these columns. noteLook chooses the look of a note's
 * row.
 */
#include "delivery/note/note_columns.h"

#include "delivery/note/note_rules.h"

namespace quvex::delivery {

GridColumns noteLineColumns()
{
    // Fee lines carry a quantity and weight that are no pieces of steel, so they stay out of those
    // totals but count in the money. Steel lines of 10 and 4 pieces and a fee line of 1 total 14
    // pieces, while LineAmt sums all three.
    const auto isSteel = [](const DataRow &line) { return !isFeeLine(line); };
    GridColumns columns{col("SortNo", "序"),
                        col("QuoNumber", "销售合同"),
                        col("SalesType", "销售类型"),
                        col("SteelCode", "钢种编码"),
                        col("SteelDesc", "项目名称").internal(),
                        col("Size", "尺寸/规格"),
                        col("Qty", "件数").sumIf(isSteel),
                        col("Weight", "重量").format("0.###").sumIf(isSteel),
                        col("WtType", "计重"),
                        col("LineAmt", "金额").money().sum(),
                        col("MPrice", "材料单价").price(),
                        col("MUnit", "单位"),
                        col("MAmt", "材料金额").money().sum(),
                        col("PPrice", "加工费单价").price(),
                        col("PUnit", "单位"),
                        col("PArea", "面积").format("0.####").blankZero(),
                        col("PAmt", "加工费金额").money().sum(),
                        col("HPrice", "热处理单价").price(),
                        col("HUnit", "单位"),
                        col("HAmt", "热处理金额").money().sum(),
                        col("OtherAmt", "其它费用").money().blankZero().sum(),
                        col("ProdType", "生产工艺"),
                        col("HotType", "热处理工艺"),
                        col("NetWeight", "净理论").format("0.###").sumIf(isSteel),
                        col("LLWeight", "理论").format("0.###").sumIf(isSteel),
                        col("IsMerge", "合磅"),
                        col("MergeWeight", "合磅重量").format("0.###").blankZero(),
                        col("MergeAmt", "合磅金额").money().blankZero(),
                        col("MouldNo", "模号"),
                        col("CustPo", "客户PO"),
                        col("Remark", "备注")};
    for (const QString &field : attributeFields())
        columns.push_back(col(field).internal());
    return columns;
}

void showColumnsOf(const DataRow &note, DataGrid *lines)
{
    // The note has a field of the same name as each attribute, and its text is the caption. An
    // empty text hides the column, so that an attribute of the note shown before does not stay
    // visible.
    for (const QString &field : attributeFields())
        lines->column(field).caption(note.text(field)).visible(!note.text(field).isEmpty());
    lines->column("SteelDesc").visible(isFromHandBill(note.text("DeliveryNo")));
}

CellLook noteLook(const DataRow &note)
{
    return note.flag("IsActive") ? CellLook() : CellLook::red();
}

} // namespace quvex::delivery
