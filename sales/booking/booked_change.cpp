/*
 * Has a booked contract backed up and then reopened or deleted by one procedure, told apart by its
 * Type argument. Both public functions stop at the first refusal and report success only after the
 * procedure has accepted.
 */
#include "sales/booking/booked_change.h"

#include "admin/workflow/workflow.h"
#include "platform/ui/buttons.h"
#include "platform/ui/messages.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

bool backUpAndChange(QObject *control, const DataRow &head, const QString &question, const QString &type)
{
    const QString number = head.text("QuoNumber");
    disableWhenRefused(control);
    if (!confirm(question.arg(number)) || !isActionAllowed(control))
        return false;
    const NamedValues arguments{
        {"OrgId", session().orgId}, {"Type", type}, {"QuoId", head.id()}, {"QuoNumber", number}};
    // showRefusal is true when the procedure has refused, hence the negation.
    return !callProcedure("Sp_Quotation_Backup", byMe(arguments)).showRefusal();
}

} // namespace

bool editBookedContract(QObject *control, const DataRow &head, ApprovalFlow flow)
{
    if (!backUpAndChange(control, head, "确定要修改【%1】吗？请选择 ...", "Edit"))
        return false;
    // Comes after the procedure, so a refused change leaves the approval flow as it was.
    if (flow == ApprovalFlow::Withdraw)
        admin::WithdrawBillFlow(head.id("FlowId"));
    showInfo("备份成功，请在入单界面修改。");
    return true;
}

bool deleteBookedContract(QObject *control, const DataRow &head, const QString &success)
{
    // The procedure removes the contract's flow with it.
    if (!backUpAndChange(control, head, "确定要删除【%1】吗？请选择 ...", "Delete"))
        return false;
    showInfo(success);
    return true;
}

} // namespace quvex::sales
