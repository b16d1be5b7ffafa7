/*
 * Supplies what the contract inboxes have in common. A derived window passes its own line query
 * and columns to contractDeclaration and starts the inbox with the result; after a decision,
 * decided has the database bring the contract's status up to date.
 */
#include "sales/approval/contract_inbox.h"

#include "sales/dialogs/op_quotation_detail.h"

namespace quvex::sales {

// The sales type is gathered from the lines, each type once: two lines of 光板 still give a single
// 光板, and different types are joined by a slash. The subquery refers to A.Id, so the list's query
// must call the contract head A.
ContractInbox::Declaration ContractInbox::contractDeclaration(const QString &linesSql, const GridColumns &lines)
{
    // The bill is looked up on each click, and without one the button does nothing.
    Button *btnview = button("btnview", "合同详情", [this] {
        if (bill())
            ShowQuotationDetail(this, bill().id());
    });
    return {.texts = {.listPage = "待审批报价",
                      .linePage = "报价合同详情",
                      .alreadyDecided = "此合同已审核或已被驳回,请刷新重试...",
                      .rejectQuestion = "是否驳回此份合同？请选择 ...",
                      .rejectFailed = "此合同驳回失败..."},
            .list = {col("Id", "ID"), col("QuoNumber", "报价单号"), col("SalesType", "销售类型"),
                     col("CustNumber", "客户编码"), col("CustName", "客户名称"), col("PaymentType", "结算方式"),
                     col("DeliveryType", "送货方式"), col("SalesMan", "销售员"), col("SalesArea", "销售区域"),
                     col("DeliveryDate", "交货日期"), col("Remark", "备注"), col("IsTax", "有表单"),
                     col("IsQc", "原厂证书"), col("IsUrgent", "紧急单"), col("SubmitBy", "提交人"),
                     col("SubmitTime", "提交时间")},
            .columns = R"((SELECT STRING_AGG(SalesType, '/')
                           FROM (SELECT DISTINCT SalesType FROM OP_Quotation_Line WHERE HeadId = A.Id) T) AS SalesType)",
            .linesSql = linesSql,
            .lines = lines,
            .commands = {btnview},
            .dateFilter = true,
            .rereadsAfterReject = false};
}

/// The procedure goes by the approval, so only the final one makes the contract "已审核".
void ContractInbox::decided(const DataRow &bill, const admin::Decision &)
{
    execute("EXEC Sp_Quotation_Status :id", {{"id", bill.id()}});
}

} // namespace quvex::sales
