/*
 * Settles which flow a bill is submitted to and how this run of it is described.
 * SelectBillWorkFlow builds the dialog in any case and shows it unless there is exactly one
 * candidate. Focusing a candidate loads its steps and proposes its name as the description; choice
 * checks both and returns the result.
 */
#include "admin/workflow/flow_choice.h"

#include "admin/flows/flow_grids.h"
#include "admin/flows/flow_store.h"

namespace quvex::admin {

namespace {

class TFrm_SelectBillWorkFlow : public Form
{
public:
    TFrm_SelectBillWorkFlow(QWidget *owner, const QList<FormFlow> &candidates);

    /// The focused candidate; refuses one that could not run.
    FlowChoice choice() const;

private:
    void showCandidate();

    MemoryTable m_candidates{
        Fields{{"WFID", FieldType::LargeInt}, {"FlowId", FieldType::LargeInt}, {"WFName"}, {"Remark"}}};
    DataSet m_nodes{"dsNodes"};
    Edit *edtBillName = edit("edtBillName", "流程描述")->maxChars(200);
};

TFrm_SelectBillWorkFlow::TFrm_SelectBillWorkFlow(QWidget *owner, const QList<FormFlow> &candidates)
    : Form(owner, "Frm_SelectBillWorkFlow", "选择单据工作流")
{
    for (const FormFlow &flow : candidates)
        m_candidates.append(
            {{"WFID", flow.id}, {"FlowId", flow.flowId}, {"WFName", flow.name}, {"Remark", flow.remark}});
    m_candidates.first();

    auto *flows = add(new DataGrid("tvFlows", &m_candidates,
                                   {col("WFID", "流程ID"), col("WFName", "流程名称"), col("Remark", "备注")}),
                      "tvFlows");
    DataGrid *nodes = rowGrid(*this, "tvNodes", m_nodes, stepColumns("HeadId"));
    // OK calls choice only for its refusals; the result is fetched again once the dialog has
    // closed.
    setContent(Column{
        Grow(Group("流程选择", {flows})), Grow(Group("流程节点", {nodes})),
        Row{Grow(edtBillName), okButton("btnOK", "确定", [this] { choice(); }), cancelButton("btnCancel", "取消")}});
    setDesignedSize(860, 520);

    // Fills the name and the steps right away, since choice needs both even when the dialog is not
    // shown.
    showCandidate();
    flows->onRowFocused([this](const DataRow &) { showCandidate(); });
}

void TFrm_SelectBillWorkFlow::showCandidate()
{
    edtBillName->setValue(m_candidates.text("WFName"));
    m_nodes.open(stepsSql(m_candidates.id("FlowId")));
}

FlowChoice TFrm_SelectBillWorkFlow::choice() const
{
    const QString name = m_candidates.text("WFName");
    if (m_candidates.isEmpty())
        refuseWithInfo("没有设定审批流程,不能提交！");
    if (edtBillName->isBlank())
        refuseWithInfo("请为本次流程单据起一个名称！", edtBillName);
    // The first node is the submitter: with no other, the bill would wait for nobody.
    if (m_nodes.rowCount() < 2)
        refuseWithInfo("流程【" + name + "】没有设定审批节点");
    return {m_candidates.id("FlowId"), name, edtBillName->text()};
}

} // namespace

std::optional<FlowChoice> SelectBillWorkFlow(QWidget *owner, const QList<FormFlow> &candidates, const QString &title)
{
    TFrm_SelectBillWorkFlow dialog(owner, candidates);
    // An empty list opens the dialog too, and choice then refuses. A sole candidate skips the
    // dialog but not the checks in choice.
    if (candidates.size() != 1 && !dialog.showModal())
        return std::nullopt;

    FlowChoice choice = dialog.choice();
    // The title replaces the description only after choice has checked it, and replaces even one
    // typed by the user.
    if (!title.trimmed().isEmpty())
        choice.description = title.trimmed();
    return choice;
}

} // namespace quvex::admin
