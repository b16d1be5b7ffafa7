/*
 * Sets up the approval inbox for defect bills and has the deductions settled once a bill is
 * decided.
 */
#include "delivery/defects/qc_defective_confirm.h"

#include "delivery/defects/defect_columns.h"
#include "delivery/defects/defect_store.h"

namespace quvex::delivery {

// For a bill of 12 lines the inbox shows the ten with the lowest G.Id.
constexpr int LinesShown = 10;

TFrm_Defective_Confirm::TFrm_Defective_Confirm(QWidget *owner)
    : BillInbox(owner, "Frm_Defective_Confirm", "不良品审核", admin::bills::Defect)
{
    start({.texts = {.alreadyDecided = "此超差单已审核或已被驳回,请刷新重试...",
                     .rejectQuestion = "是否驳回此超差单？请选择 ...",
                     .rejectFailed = "此超差单驳回失败..."},
           .list = {col("Id", "ID"), col("BillNo", "单据编号"), col("ApproveStatus", "状态"), col("NGType", "不良类型"),
                    col("NGProcess", "不良工序"), col("NGMan", "责任人"), col("QCMan", "检验员"),
                    col("QCDate", "检验日期"), col("Remark", "备注"), col("CreateBy", "制单人"),
                    col("CreateTime", "制单时间")},
           .linesSql = defectLinesSql(LinesShown),
           .lines = defectLineColumns({col("NGQty", "不良件数").sum()}),
           .rereadsAfterReject = false});
}

void TFrm_Defective_Confirm::decided(const DataRow &bill, const admin::Decision &)
{
    // The decision is not looked at: the procedure is passed just the bill, so approval and
    // rejection need no separate paths here.
    settleDeductions(bill.id(), bill.text("BillNo"));
}

} // namespace quvex::delivery
