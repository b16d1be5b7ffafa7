/*
 * Submits a bill for approval and withdraws it again. A submission reads the stored state, then
 * either lets the menu's FlowType decide, when no flow matches the form, or restarts the rejected
 * bill's old flow or starts a chosen one. Flow and bill head change in one SqlBatch, which checks
 * the state a second time because another user may act while a dialog is open. The message service
 * is told after that batch has succeeded.
 */
#include "admin/workflow/workflow.h"

#include "admin/bills/bill_state.h"
#include "admin/bills/bill_store.h"
#include "admin/workflow/flow_choice.h"
#include "admin/workflow/running_flow.h"
#include "admin/workflow/wechat.h"
#include "platform/core/errors.h"
#include "platform/ui/form.h"

namespace quvex::admin {

namespace {

constexpr auto NoFlowFits = "没有适合的审批工作流程！";

struct FlowSettings
{
    FlowType type;
    FlowSelect select;
};

// The stored integers are cast straight to the enums: FlowType 0 is ApproveAtOnce, 1
// AwaitConfirmation and 2 Refuse. Reordering the enumerators would change what existing menu rows
// mean.
FlowSettings flowSettingsOf(const Form &form)
{
    const auto menu = OpenQuery("SELECT FlowType, FlowSelect FROM SS_Menu_List WHERE FormClass = :form ORDER BY Id",
                                {{"form", form.className()}});
    if (!menu)
        refuseWithError("加载系统工作流程失败！");
    return {FlowType(menu->integer("FlowType")), FlowSelect(menu->integer("FlowSelect"))};
}

// Leaves by an exception, not an empty result, when no flow can be used or the user cancels.
// SubmitBillToFlow calls it to build the argument of start, so nothing has been written by then.
FlowChoice chooseFlow(Form &form, const BillKind &kind, FlowSelect select, const QString &title)
{
    const QList<FormFlow> flows = loadFormFlows(form);
    if (flows.isEmpty())
        refuseWithInfo(kind.billType + "没有设置审批流程！");

    QList<FormFlow> candidates = fittingFormFlows(form, flows);
    if (candidates.isEmpty())
        refuseWithInfo(NoFlowFits);
    // Keeps the first candidate, and so relies on the order in which fittingFormFlows returns
    // them. Of three fitting flows the dialog then gets one; under BySubmitter it gets all three.
    if (select == FlowSelect::ByPriority)
        candidates.resize(1);

    const auto choice = SelectBillWorkFlow(&form, candidates, title);
    if (!choice)
        throw Abort();
    return *choice;
}

/// The statements of one submission, which fail together when another user has submitted the bill first.
class Submission
{
public:
    Submission(const BillKind &kind, const QString &number) : m_kind(kind), m_number(number) {}

    QString repeatedText() const { return m_kind.billType + "【" + m_number + "】已提交，不能重复"; }

    bool approveAtOnce() const { return run({}, approvedByMe() + NamedValues{{"ApproveStatus", state::Approved}}); }

    bool start(const FlowChoice &flow) const
    {
        const Sql start(R"(
            DECLARE @WFID INT;
            EXEC Sp_BillFlow_Start :form, :table, :field, :number, :billType, :flowId, :flowName, :description,
                :myOrgId, :myEmpId, @WFID OUTPUT)",
                        {{"form", m_kind.formClass},
                         {"table", m_kind.table},
                         {"field", m_kind.numberField},
                         {"number", m_number},
                         {"billType", m_kind.billType},
                         {"flowId", flow.flowId},
                         {"flowName", flow.name},
                         {"description", flow.description}});
        // The new flow's Id is known only on the server, so the head takes it from the variable
        // that the statement above declares.
        return run(start, {{"ApproveStatus", state::Submitted}, {"FlowId", Sql("@WFID")}});
    }

    bool restart(qint64 wfid, const QString &title) const
    {
        return run(Sql("EXEC Sp_BillFlow_Restart :wfid, :title", {{"wfid", wfid}, {"title", title}}),
                   {{"ApproveStatus", state::Submitted}});
    }

private:
    bool run(const Sql &flow, const NamedValues &head) const
    {
        SqlBatch batch;
        batch.add(flow);
        // Has to follow the flow statement in the same batch, because the head's values may refer
        // to the @WFID set there.
        changeState(batch, m_kind, m_number, state::Editable, stamped("Submit", head), repeatedText());
        return ExecSqlOrShowError(batch);
    }

    // Held by reference, so the kind must outlive the submission.
    const BillKind &m_kind;
    QString m_number;
};

bool submitWithoutFlow(const BillKind &kind, const QString &number, FlowType type)
{
    if (type == FlowType::Refuse)
        showInfo(NoFlowFits);
    if (type != FlowType::ApproveAtOnce && type != FlowType::AwaitConfirmation)
        return false;

    const Submission submission(kind, number);
    // Flow Id 0 marks a plain confirmation without a definition; its name is made from the bill
    // type.
    const bool done = type == FlowType::ApproveAtOnce ? submission.approveAtOnce()
                                                      : submission.start({0, kind.billType + "审批", ""});
    if (!done)
        showError("单据【" + number + "】提交审批失败");
    return done;
}

} // namespace

bool SubmitBillToFlow(Form &form, const BillKind &kind, const QString &number, const QString &title)
{
    const Submission submission(kind, number);
    const StoredBill bill = readBill(kind, number);
    if (!state::Editable.contains(bill.state)) {
        showError(submission.repeatedText());
        return false;
    }

    const FlowSettings settings = flowSettingsOf(form);
    if (!HasMatchingFormFlow(form))
        return submitWithoutFlow(kind, number, settings.type);

    // A rejected bill goes back into its flow, unless that is gone or has nobody left to decide.
    const bool goesBack = bill.state == state::Rejected && hasApprovers(bill.wfid);
    if (!(goesBack ? submission.restart(bill.wfid, title)
                   : submission.start(chooseFlow(form, kind, settings.select, title))))
        return false;

    // Reads the bill again, since a flow just started has an Id that the copy read above does not
    // hold.
    NotifyFlowByWechat(kind.billType, number, readBill(kind, number).wfid);
    return true;
}

bool WithdrawBillFlow(qint64 wfid)
{
    const RunningFlow flow = readRunningFlow(wfid);
    if (!flow.exists())
        return true;

    // The bill lets go of its flow, with FlowId 0, in the same batch that deletes the flow, so the
    // head is not left pointing at a removed row.
    SqlBatch batch;
    // A contract that was reopened for change still has the finished flow that approved it.
    changeState(batch, flow.kind(), flow.billNo, state::Withdrawable + QStringList{state::Revising},
                approvedByMe() + NamedValues{{"ApproveStatus", state::Draft}, {"FlowId", 0}}, flow.decidedText());
    batch.add("EXEC Sp_BillFlow_Remove :wfid", {{"wfid", wfid}});
    return ExecSqlOrShowError(batch);
}

} // namespace quvex::admin
