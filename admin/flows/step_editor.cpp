/*
 * Two modal windows edit an approval flow. The outer one reads the flow's steps and shows the
 * approvers and deputies of the current step; its step buttons write to the database at once, then
 * reload the grid. The inner dialog works on copies of one step's people in memory, has faultOf()
 * check the whole step and hands it to saveStep(). The flow's name, state and remark wait for the
 * outer window's OK, so cancelling there does not take back steps already stored, moved or
 * deleted.
 */
#include "admin/flows/employee_picker.h"
#include "admin/flows/flow_grids.h"
#include "admin/flows/flow_store.h"
#include "admin/flows/flow_windows.h"

namespace quvex::admin {

namespace {

// Keeps the table's row order and takes over just code and name; department and position serve the
// grids alone.
QList<StepPerson> peopleIn(const MemoryTable &table)
{
    QList<StepPerson> people;
    for (const DataRow &row : table)
        people.append({row.text("EmpCode"), row.text("EmpName")});
    return people;
}

/// Enters one step with its approvers and deputies, and stores it.
class StepDialog : public Form
{
public:
    StepDialog(QWidget *owner, qint64 flowId, const StepDefinition &step);

    qint64 stepId() const { return m_step.id; }

private:
    void FormShow() override { edtNodeName->setFocus(); }
    void addPeople(MemoryTable &people);
    void addDeputies();
    void removeApprovers();
    void removeDeputy();
    void save();

    static GridColumns personColumns()
    {
        return {col("EmpName", "姓名"), col("EmpCode", "工号"), col("DeptName", "部门"), col("Position", "职位")};
    }

    qint64 m_flowId;
    // Has to stay above the editors: members are initialised in order of declaration, and the
    // editors below read their first values from it.
    StepDefinition m_step;
    // Both tables come before the grids that are bound to them, and hold the pending additions and
    // removals until save() reads them.
    MemoryTable m_approvers;
    MemoryTable m_deputies;
    DataGrid *lvApprovers = rowGrid(*this, "lvApprovers", m_approvers, personColumns());
    DataGrid *lvDeputies = rowGrid(*this, "lvDeputies", m_deputies, personColumns());
    Edit *edtNodeName = edit("edtNodeName", "流程节点")->maxChars(100)->initially(m_step.name);
    Edit *edtRemark = edit("edtRemark", "备注说明")->maxChars(500)->initially(m_step.remark);
    Combo *cbbConfirmType = combo("cbbConfirmType", "审 批 人", {approver_kind::Fixed, approver_kind::Submitter})
                                ->pickOnly()
                                ->initially(m_step.kind);
    Edit *edtConfirmQty = numberEdit("edtConfirmQty", "必需", keys::digits)
                              ->maxChars(3)
                              ->chars(4)
                              ->unit("个人审批才通过")
                              ->initially(m_step.needed);
    Check *chkIsSync = check("chkIsSync", "代理人允许与审批人同时审批")->initially(m_step.deputiesAlongside);
    Check *chkIsOverStep = check("chkIsOverStep", "允许跨批")->initially(m_step.mayDecideAhead);
    Check *chkIsWechat = check("chkIsWechat", "微信推送")->initially(m_step.notifies);
};

StepDialog::StepDialog(QWidget *owner, qint64 flowId, const StepDefinition &step)
    : Form(owner, "pnlNode", step.id == 0 ? "增加流程节点" : "修改流程节点"), m_flowId(flowId), m_step(step)
{
    // A new step asks with id 0. The rows are copied into memory, so the buttons below change
    // nothing in the database before save().
    orRefuseWith("加载审批人列表失败！", [&] { m_approvers.copyFrom(query(stepPeopleSql(step.id, false)).table()); });
    orRefuseWith("加载代理审批人列表失败！", [&] { m_deputies.copyFrom(query(stepPeopleSql(step.id, true)).table()); });
    lvApprovers->setSelection(DataGrid::Selection::MultiRow);

    const Group approvers("固定审批人列表：",
                          {ToolBar{button("btnAddApprover", "新增", [this] { addPeople(m_approvers); }),
                                   button("btnRemoveApprover", "删除", [this] { removeApprovers(); }), Stretch{}},
                           lvApprovers});
    const Group deputies("代理审批人",
                         {ToolBar{button("btnAddDeputy", "新增", [this] { addDeputies(); }),
                                  button("btnRemoveDeputy", "删除", [this] { removeDeputy(); }), Stretch{}},
                          lvDeputies});
    setContent(
        Column{FieldGrid{Row{edtNodeName, edit("edtSort", "审批序号")->readOnly()->initially(step.sort)},
                         Row{cbbConfirmType, edtConfirmQty}, Row{edtRemark},
                         Row{Row{chkIsOverStep, chkIsWechat, chkIsSync, Stretch{}}}},
               Grow(Row{Grow(approvers), Grow(deputies)}),
               Row{Stretch{}, okButton("btnSave", "保 存", [this] { save(); }), cancelButton("btnCancel", "取 消")}});
    setDesignedSize(800, 480);
}

void StepDialog::addPeople(MemoryTable &people)
{
    const auto chosen = SelectEmployees(this);
    if (!chosen)
        return;
    // Looks up each person by employee code before adding, so somebody already listed, or picked
    // twice in one go, appears once. Someone who is both approver and deputy still gets in here
    // and is turned down by faultOf() on saving.
    for (const DataRow &employee : *chosen) {
        if (!people.find("EmpCode", employee.text("EmpCode")))
            people.appendCopy(employee);
    }
}

void StepDialog::addDeputies()
{
    addPeople(m_deputies);
    // Deputies switch on parallel approval by default; the user may untick it again, and
    // removeDeputy() clears it with the last deputy.
    if (!m_deputies.isEmpty())
        chkIsSync->setChecked(true);
}

void StepDialog::removeApprovers()
{
    // The selection is taken as a list of its own first, so removing rows does not disturb the
    // loop.
    const std::vector<DataRow> selected = lvApprovers->selectedRows();
    if (selected.empty())
        refuseWithInfo("请先选择一个人员，再作操作！");
    for (const DataRow &approver : selected)
        m_approvers.remove(approver);
}

void StepDialog::removeDeputy()
{
    if (m_deputies.isEmpty() || !askYesNo("是否删除代理审批人【" + m_deputies.text("EmpName") + "】？"))
        return;
    m_deputies.removeCurrent();
    if (m_deputies.isEmpty())
        chkIsSync->setChecked(false);
}

void StepDialog::save()
{
    // The right side is built completely before the assignment, so id and sort are still the old
    // values. A quantity that is empty or no number becomes 0 through toInt(), which faultOf()
    // then rejects.
    m_step = {.id = m_step.id,
              .sort = m_step.sort,
              .name = edtNodeName->trimmed(),
              .remark = edtRemark->trimmed(),
              .kind = cbbConfirmType->text(),
              .needed = edtConfirmQty->text().toInt(),
              .mayDecideAhead = chkIsOverStep->isChecked(),
              .deputiesAlongside = chkIsSync->isChecked(),
              .notifies = chkIsWechat->isChecked(),
              .approvers = peopleIn(m_approvers),
              .deputies = peopleIn(m_deputies)};
    // A refusal must not return here, as nothing else keeps a faulty step from saveStep(). The
    // focus goes to the quantity if that is below 1, and to the approver type for any other fault,
    // those about people included.
    if (const QString fault = faultOf(m_step); !fault.isEmpty())
        refuseWithInfo(fault, m_step.needed < 1 ? edtConfirmQty->widget() : cbbConfirmType->widget());
    // Keeps the id that saveStep() returns, so that enterStep() can find a new step by stepId()
    // once the dialog has closed.
    m_step.id = orRefuseWith("保存数据失败！", [this] { return saveStep(m_flowId, m_step); });
}

/// Steps are stored as they are changed; the flow's own name, state and remark when the dialog is confirmed.
class TFrm_SetWorkFlow : public Form
{
public:
    TFrm_SetWorkFlow(QWidget *owner, const DataRow &flow, bool isNew);

private:
    LayoutItem basicsPage(const DataRow &flow);
    LayoutItem stepsPage();
    void showStep();
    void newStep();
    void editStep();
    void enterStep(const StepDefinition &step);
    void removeStep();
    void shiftStep(int by);
    void save();
    void cancel();

    qint64 m_flowId;
    // Concerns the basics alone; step changes leave it as it is. A new flow starts as true, so
    // that OK writes its basics and cancelling asks about them.
    bool m_changed;
    DataSet m_steps{"dsNodes"};
    DataSet m_approvers{"dsApprovers"};
    DataSet m_deputies{"dsDeputies"};
    Edit *edtFlowName = edit("edtFlowName", "流程名称")->maxChars(100)->onChange([this] { m_changed = true; });
    Memo *mmoRemark = memo("mmoRemark", "备    注")->lines(5)->maxChars(500)->onChange([this] { m_changed = true; });
    Check *chkIsActive = check("chkIsActive", "启用")->onChange([this] { m_changed = true; });
    QTabWidget *pages = tabs("pages");
    Button *btnDelete = button("btnDelete", "删除", [this] { removeStep(); });
    Button *btnEdit = button("btnEdit", "修改", [this] { editStep(); });
    Button *btnUp = button("btnUp", "上移", [this] { shiftStep(-1); });
    Button *btnDown = button("btnDown", "下移", [this] { shiftStep(1); });
};

TFrm_SetWorkFlow::TFrm_SetWorkFlow(QWidget *owner, const DataRow &flow, bool isNew)
    : Form(owner, "Frm_SetWorkFlow", "系统工作流编辑 - 【" + flow.text("FlowName") + "】"), m_flowId(flow.id()),
      m_changed(isNew)
{
    setContent(Column{Tabs(pages, {basicsPage(flow), stepsPage()}),
                      Row{Stretch{}, okButton("btnOK", "确  定(&O)", [this] { save(); }),
                          button("btnCancel", "取  消(&C)", [this] { cancel(); })}});
    pages->setCurrentIndex(1);
    setDesignedSize(1120, 600);
    // Hooked up before open(), so that a scroll caused by loading the steps already reaches
    // showStep().
    m_steps.events.afterScroll = [this] { showStep(); };
    m_steps.open(stepsSql(m_flowId));
}

LayoutItem TFrm_SetWorkFlow::basicsPage(const DataRow &flow)
{
    const auto shown = [&](const QString &field, const QString &caption) {
        return edit("edt" + field, caption)->readOnly()->initially(flow.text(field));
    };
    return Page("基本信息", {FieldGrid{Row{edtFlowName->initially(flow.text("FlowName")),
                                           chkIsActive->initially(flow.flag("IsActive"))},
                                       Row{shown("CreateBy", "创 建 人"), shown("CreateTime", "创建日期")},
                                       Row{shown("UpdateBy", "修 改 人"), shown("UpdateTime", "修改日期")},
                                       Row{mmoRemark->initially(flow.text("Remark"))}}});
}

LayoutItem TFrm_SetWorkFlow::stepsPage()
{
    DataGrid *steps = rowGrid(*this, "tvNodes", m_steps, stepColumns("Id"));
    steps->addColumn(col("CreateBy", "创建人"));
    steps->addColumn(col("CreateTime", "创建时间"));
    steps->fixRowOrder();
    steps->onDoubleClick([this](const DataRow &) { editStep(); });

    const GridColumns person{col("EmpCode", "员工工号"), col("EmpName", "员工姓名"), col("DeptName", "部门"),
                             col("Position", "职位")};
    return Page("流程设定", {ToolBar{button("btnNew", "新增", [this] { newStep(); }), btnDelete, btnEdit, btnUp,
                                     btnDown, Stretch{}},
                             Grow(steps),
                             Grow(Row{Grow(Group("审批人列表", {rowGrid(*this, "tvApprovers", m_approvers, person)})),
                                      Grow(Group("代理人列表", {rowGrid(*this, "tvDeputies", m_deputies, person)}))})});
}

void TFrm_SetWorkFlow::showStep()
{
    enableAll({btnDelete, btnEdit}, !m_steps.isEmpty());
    // With three steps, index 0 allows only down, index 1 both, and index 2 only up, as 2 < 3 - 1
    // fails.
    btnUp->setEnabled(m_steps.currentIndex() > 0);
    btnDown->setEnabled(m_steps.currentIndex() < m_steps.rowCount() - 1);
    m_approvers.open(stepPeopleSql(m_steps.id(), false));
    m_deputies.open(stepPeopleSql(m_steps.id(), true));
}

void TFrm_SetWorkFlow::newStep()
{
    const int sort = orRefuseWith("分配工作流序号失败！", [this] { return nextStepSort(m_flowId); });
    // The first step is prefilled with the very name and type that save() looks for; renaming it
    // in the dialog makes save() refuse the flow.
    enterStep(sort == 1 ? StepDefinition{.sort = 1, .name = SubmitterStepName, .kind = approver_kind::Submitter}
                        : StepDefinition{.sort = sort});
}

void TFrm_SetWorkFlow::editStep()
{
    // Carries no people: the dialog reads them itself by the step's id.
    enterStep({.id = m_steps.id(),
               .sort = m_steps.integer("Sort"),
               .name = m_steps.text("NodeName"),
               .remark = m_steps.text("Remark"),
               .kind = m_steps.text("ConfirmType"),
               .needed = m_steps.integer("ConfirmQty"),
               .mayDecideAhead = m_steps.flag("IsOverStep"),
               .deputiesAlongside = m_steps.flag("IsSync"),
               .notifies = m_steps.flag("IsWechat")});
}

void TFrm_SetWorkFlow::enterStep(const StepDefinition &step)
{
    StepDialog dialog(this, m_flowId, step);
    if (!dialog.showModal())
        return;
    // Reloading comes first, since a new step is not in the rows until then; only after that can
    // it be located.
    m_steps.reload();
    m_steps.locate("Id", dialog.stepId());
}

void TFrm_SetWorkFlow::removeStep()
{
    if (!askYesNo("删除节点【" + m_steps.text("NodeName") + "】?", "删除"))
        return;
    orRefuseWith("删除流程节点失败！", [this] { deleteStep(m_steps.id()); });
    m_steps.reload();
}

void TFrm_SetWorkFlow::shiftStep(int by)
{
    orRefuseWith("移动失败！", [&] { moveStep(m_steps.id(), by); });
    m_steps.reload();
}

void TFrm_SetWorkFlow::save()
{
    // Both step checks come before the m_changed test, because steps may have changed while the
    // basics did not. All three values must match in the same row.
    if (!m_steps.find({{"Sort", 1}, {"NodeName", SubmitterStepName}, {"ConfirmType", approver_kind::Submitter}}))
        refuseWithError("审批流程第一个节点必须为提交人！", nullptr, "提示");
    if (m_steps.rowCount() < 2)
        refuseWithError("至少有一个流程审批节点！", nullptr, "提示");
    if (!m_changed)
        return;
    if (edtFlowName->isBlank()) {
        // Brings up the page with the name first, so that the editor being pointed out is visible.
        pages->setCurrentIndex(0);
        refuseWithInfo("流程名称不能为空,请输入！", edtFlowName);
    }
    const NamedValues basics{
        {"FlowName", edtFlowName->trimmed()}, {"IsActive", chkIsActive->isChecked()}, {"Remark", mmoRemark->text()}};
    orRefuseWith("保存数据失败！", [&] { updateRow("SS_Flow_List", m_flowId, updated(basics)); });
}

void TFrm_SetWorkFlow::cancel()
{
    // Without changed basics nothing is asked. Answering no closes without the checks of save();
    // answering yes must pass them, and accept() follows only if save() returns.
    if (!m_changed || !askYesNo("工作流【" + edtFlowName->text() + "】基本信息已经变更，是否保存？"))
        return reject();
    save();
    accept();
}

} // namespace

void EditWorkFlow(QWidget *owner, qint64 flowId, bool isNew)
{
    // An id without a row opens no window.
    if (const DataRow flow = queryRow(flowsSql(byId(flowId))))
        TFrm_SetWorkFlow(owner, flow, isNew).showModal();
}

} // namespace quvex::admin
