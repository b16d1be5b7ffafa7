/*
 * Sets up the approval window for sales contracts by giving the shared contract inbox its line
 * query and columns.
 */
#include "sales/approval/op_quotation_confirm.h"

namespace quvex::sales {

TFrm_Quotation_Confirm::TFrm_Quotation_Confirm(QWidget *owner)
    : ContractInbox(owner, "Frm_Quotation_Confirm", "销售合同审批", admin::bills::SalesContract)
{
    // The names in col must match fields of OP_Quotation_Line. Quantity, weight and amount are
    // summed; MPrice is not, as unit prices do not add up.
    start(contractDeclaration(
        "SELECT * FROM OP_Quotation_Line WHERE HeadId = :id ORDER BY LineNo",
        {col("Id", "ID"), col("LineNo", "行号"), col("WtType", "计重方式"), col("SteelCode", "钢种"),
         col("SteelDesc", "钢种描述"), col("Thick", "厚度").format("0.##"), col("Width", "宽度").format("0.##"),
         col("Length", "长度").format("0.##"), col("Qty", "件数").sum(), col("Weight", "重量").format("0.###").sum(),
         col("MPrice", "单价").money(), col("MUnit", "单位"), col("LineAmt", "金额").money().sum(),
         col("Tolerance", "公差要求"), col("Remark", "备注信息")}));
}

} // namespace quvex::sales
