/*
 * Takes the signed-in employee's decision on a bill that waits for approval and stores it.
 * ConfirmBill reads the running flow: one with steps opens the dialog, one without is approved at
 * once by confirmPlainly. In the dialog, the rights worked out at opening decide which buttons
 * work; decide opens the opinion panel, whose OK button runs storeDecision, and after that the
 * dialog closes. The outcome travels in m_decision, which ConfirmBill returns only when the dialog
 * was accepted.
 */
#include "admin/bills/bill_state.h"
#include "admin/bills/bill_store.h"
#include "admin/workflow/flow_window.h"
#include "admin/workflow/wechat.h"
#include "admin/workflow/workflow.h"
#include "platform/ui/grid/data_tree.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

/// The approval dialog.
class TFrm_Bill_Confirm : public FlowWindow
{
public:
    TFrm_Bill_Confirm(QWidget *owner, const RunningFlow &flow);

    Decision decision() const { return m_decision; }

private:
    void makeDecisionPanel();
    void FillApprovalNodes();
    void showDetails(const DataRow &row);
    void decide(bool reject);
    void storeDecision();
    void terminate();

    // Worked out once, from the bill's state at opening. The initializer reads m_steps, which the
    // base class has filled by then.
    const ApprovalRights m_rights;
    Decision m_decision;
    // Declared before tvOverRuleNode, whose initializer takes its address.
    MemoryTable m_ownSteps{Fields{{"Id", FieldType::LargeInt}, {"ParentId", FieldType::LargeInt}, {"NodeName"}}};

    Edit *edtSort = display("edtSort", "流程序号");
    Edit *edtNodeName = display("edtNodeName", "流程节点");
    Edit *edtPerson = display("edtPerson", "审 批 人");
    Edit *edtState = display("edtState", "审批状态");
    Edit *edtTime = display("edtTime", "审批时间");
    Edit *edtOpinion = display("edtOpinion", "审批意见");

    QWidget *pnlAuditDes = nullptr;
    QGroupBox *grpOpinion = add(new QGroupBox, "grpOpinion");
    QGroupBox *grpOverRuleNode = add(new QGroupBox("审批节点"), "grpOverRuleNode");
    Memo *mmoOpinion = memo("mmoOpinion")->lines(5)->maxChars(500);
    DataTree *tvOverRuleNode = add(new DataTree("tvOverRuleNode", &m_ownSteps, {col("NodeName")}), "tvOverRuleNode");
};

/// The Id of the chooser's root, which is no step.
constexpr qint64 RootId = -1;

TFrm_Bill_Confirm::TFrm_Bill_Confirm(QWidget *owner, const RunningFlow &flow)
    : FlowWindow(owner, "Frm_Bill_Confirm", flow),
      m_rights(approvalRights(m_steps, flow.process, readBill(flow.kind(), flow.billNo).state, session().empCode))
{
    auto *btnAudit = button("btnAudit", "核准同意(&A)", [this] { decide(false); })->primary();
    auto *btnOverRule = button("btnOverRule", "驳回流程(&R)", [this] { decide(true); });
    auto *btnTerminate = button("btnTerminate", "中断流程(&T)", [this] { terminate(); });
    auto *btnAuditHistory =
        button("btnAuditHistory", "历史审批(&H)", [this] { ShowConfirmHistory(this, m_flow.wfid); });
    enableAll({btnAudit, btnOverRule}, m_rights.decides);
    btnTerminate->setEnabled(m_rights.terminates);

    setContent(Column{Grow(headingAndList()),
                      FieldGrid{Row{edtSort, edtNodeName, edtPerson}, Row{edtState, edtTime, edtOpinion}},
                      Row{btnAuditHistory, Stretch{}, btnAudit, btnOverRule, btnTerminate}});
    setDesignedSize(860, 580);
    makeDecisionPanel();

    // The row focused at the start is shown by hand, because the handler is attached only
    // afterwards.
    showDetails(tview->focusedRow());
    tview->onRowFocused([this](const DataRow &row) { showDetails(row); });
}

void TFrm_Bill_Confirm::makeDecisionPanel()
{
    tvOverRuleNode->setHeaderVisible(false);
    tvOverRuleNode->setFixedHeight(130);
    mmoOpinion->setMinimumWidth(380);
    pnlAuditDes = panel("pnlAuditDes", Column{Group(grpOverRuleNode, {tvOverRuleNode}), Group(grpOpinion, {mmoOpinion}),
                                              Row{Stretch{}, okButton("btnOK", "确定(&O)", [this] { storeDecision(); }),
                                                  cancelButton("btnCancel", "取消(&C)")}});
    FillApprovalNodes();
}

// Builds a two-level tree: the root carries the flow's name at index 0, and the employee's steps
// from the current one onwards hang below it, starting at index 1.
void TFrm_Bill_Confirm::FillApprovalNodes()
{
    m_ownSteps.append({{"Id", RootId}, {"NodeName", m_flow.name}});
    for (const FlowStep &step : ownSteps(m_steps, m_flow.process, session().empCode))
        m_ownSteps.append({{"Id", step.nodeId}, {"ParentId", RootId}, {"NodeName", step.name}});
    // The earliest of the employee's steps is proposed: it passes over the fewest.
    m_ownSteps.setCurrentIndex(1);
    tvOverRuleNode->expandAll();
}

void TFrm_Bill_Confirm::showDetails(const DataRow &row)
{
    edtSort->setValue(row.text("SortEx"));
    edtNodeName->setValue(row.text("NodeNameEx"));
    // A person's row fills just one of the two names and a step's own row neither, so joining them
    // shows whichever there is.
    edtPerson->setValue(row.text("EmpNameEx") + row.text("AgentNameEx"));
    edtState->setValue(row.text("StateDesc"));
    edtTime->setValue(row.text("ConfirmTime"));
    edtOpinion->setValue(row.text("ConfirmOpinion"));
}

void TFrm_Bill_Confirm::decide(bool reject)
{
    if (!m_rights.decides)
        refuseWithInfo("您无权审批该单据，请重新选择单据！");

    // Starts afresh on each attempt, so a rejection that was cancelled leaves no mark on a later
    // approval.
    m_decision = {.isReject = reject};
    // A rejection names no step, and an approver without a step ahead has nothing to choose.
    grpOverRuleNode->setVisible(!reject && m_rights.choosesStep);
    grpOpinion->setTitle(reject ? "驳回意见" : "审批意见");
    mmoOpinion->setText(reject ? "驳回" : "同意");
    mmoOpinion->selectAll();
    // Cancelling the panel keeps the dialog open for another choice, and nobody is notified.
    if (!ShowPanelAsDialog(pnlAuditDes, reject ? "驳回" : "审批"))
        return;

    NotifyFlowByWechat(m_flow.billType, m_flow.billNo, m_flow.wfid);
    accept();
}

void TFrm_Bill_Confirm::storeDecision()
{
    const bool atChosenStep = !m_decision.isReject && m_rights.choosesStep;
    // The root can be the current row too, and its -1 must not go out as ConfirmID.
    if (atChosenStep && m_ownSteps.id() == RootId)
        refuseWithInfo("请选择一个要审批的节点！", tvOverRuleNode);

    // Three shapes reach the procedure. A plain approval sends IsConfirmNode false, IsReject false
    // and ConfirmID 0; an approval at chosen step 7 sends true, false and 7; a rejection sends
    // true, true and 0.
    const ProcedureResult result =
        callProcedure("Sp_BillConfirm", {{"WFID", m_flow.wfid},
                                         {"EmpCode", session().empCode},
                                         {"IsConfirmNode", atChosenStep || m_decision.isReject},
                                         {"IsReject", m_decision.isReject},
                                         {"ConfirmID", atChosenStep ? m_ownSteps.id() : 0},
                                         {"ConfrimOpinion", mmoOpinion->text()},
                                         {"ConfirmSource", QString("PC端")}});
    // Anything but 0 is a failure, and RDesc carries the text for the user.
    if (result.integer("Rvalue") != 0)
        refuseWithError(result.text("RDesc"));
    m_decision.isFinalConfirm = result.flag("IsFinalConfirm");
    showInfo(m_flow.name + "审批成功！");
}

void TFrm_Bill_Confirm::terminate()
{
    if (!askYesNo("你确定要中断该流程吗？\n\n中断后，会将单据的所有审批资料一起删除。", "中断"))
        return;
    if (!WithdrawBillFlow(m_flow.wfid))
        refuseWithError("流程中断失败...");
    showInfo("流程中断成功...");
    // The caller sees a terminated flow as a rejection.
    m_decision = {.isReject = true};
    accept();
}

bool confirmPlainly(const RunningFlow &flow)
{
    if (!flow.exists())
        return false;

    SqlBatch batch;
    changeState(batch, flow.kind(), flow.billNo, state::Waiting,
                approvedByMe() + NamedValues{{"ApproveStatus", state::Approved}}, flow.decidedText());
    // readRunningFlow takes this very text for a finished flow, so the two must stay the same.
    batch.updateRow("SS_BillFlow_List", flow.wfid, {{"State", QString("已完成")}}).requireChange(flow.decidedText());
    return ExecSqlOrShowError(batch);
}

} // namespace

// Nothing comes back when the user leaves the dialog or the plain approval fails.
std::optional<Decision> ConfirmBill(QWidget *owner, qint64 wfid)
{
    const RunningFlow flow = readRunningFlow(wfid);
    if (flow.hasSteps()) {
        TFrm_Bill_Confirm dialog(owner, flow);
        return dialog.showModal() ? std::optional(dialog.decision()) : std::nullopt;
    }

    // With no steps there is no further approver, so this approval is the final one.
    if (confirmPlainly(flow))
        return Decision{.isFinalConfirm = true};
    showError(flow.billType + "【" + flow.billNo + "】审批失败");
    return std::nullopt;
}

} // namespace quvex::admin
