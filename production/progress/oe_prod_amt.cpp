/*
 * Lists the processed lines of one month with their processing fee and totals. The grid gets its
 * SQL through a lambda, so each query calls outputValueSql() with the date that stands in the
 * month box at that moment.
 */
#include "production/progress/oe_prod_amt.h"

#include "production/progress/progress_store.h"

namespace quvex::production {

TFrm_Prod_Amt::TFrm_Prod_Amt(QWidget *owner) : QueryWindow(owner, "Frm_Prod_Amt", "加工产值统计")
{
    // An outsourced count of 0 is shown as an empty cell.
    addList("cxGridList",
            {col("QuoNumber", "订单编号"), col("CustNumber", "客户编码"), col("CustName", "客户名称"),
             col("SalesMan", "销售员"), col("BookDate", "下单日期"), col("OrgName", "所属公司"), col("LineNo", "行号"),
             col("SalesType", "销售类型"), col("SteelCode", "钢种编码"), col("Size", "规格/尺寸"),
             col("Qty", "件数").sum("0"), col("comQty", "外发数").blankZero(), col("pWeight", "单重").format("0.00"),
             col("Weight", "重量").format("0.00").sum(), col("Amt", "加工费").money().sum()},
            [this] { return outputValueSql(dtpDate->date()); })
        .grid->setSelection(DataGrid::Selection::Row);
    arrange({dtpDate, queryButton()}, {exportButton(), closeButton()});
}

} // namespace quvex::production
