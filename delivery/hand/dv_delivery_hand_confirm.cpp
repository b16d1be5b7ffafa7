/*
 * Sets up the approval inbox for hand bills and turns a bill into a delivery note at its final
 * approval.
 */
#include "delivery/hand/dv_delivery_hand_confirm.h"

#include "delivery/hand/hand_store.h"

namespace quvex::delivery {

TFrm_Delivery_Hand_Confirm::TFrm_Delivery_Hand_Confirm(QWidget *owner)
    : BillInbox(owner, "Frm_Delivery_Hand_Confirm", "手工单审批", admin::bills::HandDelivery)
{
    // The LEFT JOIN keeps a bill in the inbox even if its customer is not found; MoneyDigit is
    // then NULL.
    start({.list = {col("BillNo", "单据编号"), col("BillType", "单据类型"), col("CustNumber", "客户编码"),
                    col("CustName", "客户名称"), col("PaymentType", "结算方式"), col("SalesMan", "销售员"),
                    col("DeliveryDate", "交货日期"), col("Remark", "备注"), col("IsTax", "有表单"),
                    col("IsQc", "原厂证书"), col("IsUrgent", "紧急单"), col("SubmitBy", "提交人"),
                    col("SubmitTime", "提交时间")},
           .columns = "C.MoneyDigit",
           .joins = "LEFT JOIN BS_Customer_List C ON C.Id = A.CustId",
           .linesSql = HandBillLines,
           .lines = {col("SortNo", "行号"), col("SteelCode", "钢种"), col("SteelDesc", "项目名称"),
                     col("Thick", "厚度").format("0.##"), col("Width", "宽度").format("0.##"),
                     col("Length", "长度").format("0.##"), col("Qty", "件数").sum(),
                     col("Weight", "重量").format("0.###").sum(), col("Price", "单价").price(), col("Unit", "单位"),
                     col("LineAmt", "金额").money().sum(), col("Remark", "备注")}});
}

void TFrm_Delivery_Hand_Confirm::decided(const DataRow &bill, const admin::Decision &decision)
{
    // The order of the conditions matters: makeHandNote runs only for the final approval. It gets
    // an empty contact, as nobody is asked for one here, and the success message appears only if
    // no refusal was shown.
    if (decision.isFinalConfirm && !makeHandNote(bill, {}).showRefusal())
        showInfo("已生成送货单，请列印。");
}

} // namespace quvex::delivery
