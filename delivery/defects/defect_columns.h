/*
 * Builds the grid columns shared by the defect entry, its line picker and the approval inbox, so
 * that a contract line reads the same in each.
 */
#pragma once

#include "platform/ui/grid/grid_column.h"

namespace quvex::delivery {

/// The contract line that a defect concerns, followed by the columns of the `pieces`.
inline GridColumns defectLineColumns(const GridColumns &pieces)
{
    GridColumns columns = {col("QuoNumber", "合同编号"),
                           col("CustNumber", "客户编码"),
                           col("CustName", "客户名称"),
                           col("BookTime", "下单日期").date(),
                           col("LineNo", "行号"),
                           col("SteelCode", "钢种"),
                           col("SalesType", "销售类型"),
                           col("Thick", "厚度").format("0.##"),
                           col("Width", "宽度").format("0.##"),
                           col("Length", "长度").format("0.##"),
                           col("PieceWeight", "单重").format("0.##")};
    // The caller's columns go last: the entry grid passes NGQty and gets 12 columns, the picker
    // passes Qty and NGQty and gets 13.
    columns.insert(columns.end(), pieces.begin(), pieces.end());
    return columns;
}

} // namespace quvex::delivery
