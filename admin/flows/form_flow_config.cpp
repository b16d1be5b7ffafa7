/*
 * Binds approval flows to the forms behind the menus. The left list shows the active menus;
 * focusing one loads the flows bound to its form on the right. Adding starts with SelectWorkFlow,
 * editing with the focused binding; both then pass through enterFormFlow(), whose panel saves by
 * saveFormFlow(). m_editedId tells that method whether to insert or update, and afterwards tells
 * enterFormFlow() which row to focus. The conditions of a binding are edited in a window of their
 * own.
 */
#include "admin/flows/flow_grids.h"
#include "admin/flows/flow_store.h"
#include "admin/flows/flow_windows.h"
#include "platform/ui/form_registry.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

/// A column of SS_Menu_List whose values 0, 1, … have these names.
struct MenuSetting
{
    QString field;
    QString caption;
    // The position in this list is the value stored in the database. A new name belongs at the
    // end, as inserting one earlier would change the meaning of rows already saved.
    QStringList names;
};

/// In the order of `FlowType` and `FlowSelect`.
const MenuSetting menuSettings[] = {{"FlowType", "审批类型", {"自动审批", "确认审批", "流程审批"}},
                                    {"FlowSelect", "流程选择", {"按优先级", "客户选择"}}};

// The right-hand list depends on the focused menu, and so do the commands that add a binding or
// open its conditions.
class TFrm_FormFlow_Config : public Form
{
public:
    explicit TFrm_FormFlow_Config(QWidget *owner);

private:
    // Drops the first letter of the class: TFrm_FormFlow_Config becomes Frm_FormFlow_Config. This
    // is the key stored in SS_FrmFlow_Head.FormName. A class name of one letter or none gives an
    // empty text, which newFormFlow() refuses.
    QString formName() const { return m_menus.text("FormClass").mid(1); }
    void offer(const MenuSetting &setting);
    void listMenus();
    void listFormFlows();
    void newFormFlow();
    void editFormFlow();
    void enterFormFlow(const QString &caption, qint64 flowId, const QString &alias, const QString &remark);
    void saveFormFlow();
    void removeFormFlow();
    void editConditions();

    DataSet m_menus{"dsMenus"};
    DataSet m_formFlows{"dsFormFlows"};
    // Holds the one flow shown in the panel, from which saveFormFlow() takes the FlowId.
    DataSet m_flow{"dsFlow"};
    qint64 m_editedId = 0; ///< 0 while a new form flow is entered.
    DataGrid *tvMenus = rowGrid(*this, "tvMenus", m_menus, {col("MenuCode", "菜单编码"), col("FormPath", "菜单描述")});
    Edit *edtSearch = searchEdit("edtSearch", "查找菜单", [this] { listMenus(); })->chars(24);
    Button *btnDelete = button("btnDelete", "删除", [this] { removeFormFlow(); });
    Button *btnEdit = button("btnEdit", "修改", [this] { editFormFlow(); });

    Edit *edtAlias = edit("edtAlias", "别   称")->maxChars(100)->chars(80);
    Edit *edtRemark = edit("edtRemark", "备   注")->maxChars(500);
    // Declared after the two fields and m_flow, since its initialiser uses them.
    QWidget *pnlFormFlow =
        panel("pnlFormFlow",
              Column{FieldGrid{Row{edtAlias}, Row{edtRemark}},
                     Sized(130, Group("工作流", {rowGrid(*this, "lvFlow", m_flow, flowSummaryColumns())})),
                     Row{Stretch{}, okButton("btnSave", "保 存(&S)", [this] { saveFormFlow(); }), cancelButton()}});
};

TFrm_FormFlow_Config::TFrm_FormFlow_Config(QWidget *owner) : Form(owner, "Frm_FormFlow_Config", "流程触发")
{
    // Adds the two setting columns behind the menu's code and path, and a group of menu items for
    // each.
    for (const MenuSetting &setting : menuSettings)
        offer(setting);
    // Only an editable cell shows a button, so whatever is typed into the count is dropped.
    const auto openConditions = [this](const DataRow &) { editConditions(); };
    DataGrid *formFlows = rowGrid(*this, "tvFormFlows", m_formFlows,
                                  {col("SortNo", "序号"), col("FrmFlowDesc", "流程别名"), col("FlowId", "流程ID"),
                                   col("FlowName", "流程名称"),
                                   col("Conditions", "执行条件")
                                       .link()
                                       .button(openConditions)
                                       .onDoubleClick(openConditions)
                                       .accept([](const DataRow &, const QVariant &) { return false; }),
                                   col("Remark", "备注")});
    // Replaces the row selection of rowGrid, as the conditions cell reacts on its own.
    formFlows->setSelection(DataGrid::Selection::Cell);

    const ToolBar buttons{button("btnNew", "新增", [this] { newFormFlow(); }), btnDelete, btnEdit, Stretch{},
                          closeButton("btnClose", "退出")};
    setContent(SplitRow{Sized(560, Column{ToolBar{edtSearch, Stretch{}}, tvMenus}), Grow(Column{buttons, formFlows})});
    setDesignedSize(1200, 600);
    // Both handlers are set before listMenus(), so that they already serve the first listing.
    m_menus.events.afterScroll = [this] { listFormFlows(); };
    m_formFlows.events.afterScroll = [this] { enableAll({btnDelete, btnEdit}, !m_formFlows.isEmpty()); };
    listMenus();
}

/// Shows the setting as a column of the menus, and its values as items of their pop-up menu.
void TFrm_FormFlow_Config::offer(const MenuSetting &setting)
{
    // The lambdas keep a reference to `setting`, so it must be an element of the static
    // menuSettings; a local or temporary one would dangle. QStringList::value gives an empty text
    // for a number outside the list, while a FlowType of 2 shows 流程审批.
    tvMenus->addColumn(col(setting.field, setting.caption).centered().text([&setting](const DataRow &menu) {
        return setting.names.value(menu.integer(setting.field));
    }));
    tvMenus->contextMenu()->addSeparator();
    for (int value = 0; value < setting.names.size(); ++value) {
        // For example muFlowType2 for the third approval type.
        const QString name = "mu" + setting.field + QString::number(value);
        tvMenus->contextMenu()->addAction(action(name, setting.names[value], [this, &setting, value] {
            // The menu row is the one focused when the item is clicked, while `value` was fixed
            // when the item was made.
            ExecSqlOrShowError(updateSql("SS_Menu_List", {{setting.field, value}}, byId(m_menus.id())));
            // Created before the reload, while the changed row is still the focused one.
            const KeepPosition keep(tvMenus, "Id");
            m_menus.reload();
        }));
    }
}

void TFrm_FormFlow_Config::listMenus()
{
    // MenuName is searched but not selected, so a row can match by a text that the grid does not
    // show. FormClass is selected without a column, for formName() and editConditions().
    m_menus.open(R"(
        SELECT Id, MenuCode, FormPath, FormClass, FlowType, FlowSelect FROM SS_Menu_List
        WHERE IsActive = 1 AND FormClass <> '' AND (MenuName LIKE :text OR FormPath LIKE :text) ORDER BY MenuCode)",
                 {{"text", containing(edtSearch->trimmed())}});
}

void TFrm_FormFlow_Config::listFormFlows()
{
    // The inner join leaves out a binding whose flow no longer exists. Id decides between equal
    // SortNo values, which keeps the order the same from one reload to the next. Two conditions
    // show as '2个'.
    m_formFlows.open(R"(
        SELECT H.Id, H.SortNo, H.FrmFlowDesc, H.FlowId, F.FlowName, H.Remark,
            CAST((SELECT COUNT(*) FROM SS_FrmFlow_Line L WHERE L.HeadId = H.Id) AS VARCHAR(10)) + '个' AS Conditions
        FROM SS_FrmFlow_Head H JOIN SS_Flow_List F ON F.Id = H.FlowId
        WHERE H.FormName = :form ORDER BY H.SortNo, H.Id)",
                     {{"form", formName()}});
}

void TFrm_FormFlow_Config::newFormFlow()
{
    if (formName().isEmpty())
        refuseWithInfo("此菜单没有维护设置审批窗体，不能添加审批流程 ...");
    const QList<TWorkFlowRD> chosen = SelectWorkFlow(this);
    // Covers both a cancel and a confirmation without a selected flow.
    if (chosen.isEmpty())
        return;
    // Refers into `chosen`, which lives until the end of this method. The picker allows several
    // rows, but a binding takes one, so the user is asked before the others are dropped.
    const TWorkFlowRD &flow = chosen.first();
    const QString onlyFirst =
        "一次只能选择一个工作流，系统将选用第一条工作流：\r\r编号：%1\r\r名称：%2\r\r继续请点击【确定】";
    if (chosen.size() > 1 && !askYesNo(onlyFirst.arg(flow.id).arg(flow.name)))
        return;
    // Must be 0 before the panel opens, or saveFormFlow() would overwrite the binding edited last.
    m_editedId = 0;
    // The flow's own name is proposed as the alias.
    enterFormFlow("增加窗体工作流", flow.id, flow.name, {});
}

void TFrm_FormFlow_Config::editFormFlow()
{
    const QString alias = m_formFlows.text("FrmFlowDesc");
    m_editedId = m_formFlows.id();
    enterFormFlow("编辑窗体流程【" + alias + "】", m_formFlows.id("FlowId"), alias, m_formFlows.text("Remark"));
}

void TFrm_FormFlow_Config::enterFormFlow(const QString &caption, qint64 flowId, const QString &alias,
                                         const QString &remark)
{
    // Opened before the dialog, because saving reads the flow's id from it.
    m_flow.open(flowsSql(byId(flowId)));
    edtAlias->setValue(alias);
    edtRemark->setValue(remark);
    if (!ShowPanelAsDialog(pnlFormFlow, caption))
        return;
    m_formFlows.reload();
    // After an insert m_editedId already holds the new key, so a new row is focused in the same
    // way as an edited one.
    m_formFlows.locate("Id", m_editedId);
}

void TFrm_FormFlow_Config::saveFormFlow()
{
    if (edtAlias->isBlank())
        refuseWithInfo("名称不能为空，请重新输入！", edtAlias);
    const NamedValues texts{{"FrmFlowDesc", edtAlias->trimmed()}, {"Remark", edtRemark->trimmed()}};
    // Written on insert alone. An edit changes the alias and the remark, and keeps the form, the
    // flow and the position.
    const NamedValues binding{{"FormName", formName()},
                              {"FlowId", m_flow.id()},
                              {"SortNo", m_formFlows.rowCount() + 1},
                              {"OrgId", session().orgId}};
    orRefuseWith("保存信息失败！", [&] {
        if (m_editedId != 0)
            updateRow("SS_FrmFlow_Head", m_editedId, updated(texts));
        else
            m_editedId = insertRow("SS_FrmFlow_Head", created(texts + binding));
    });
}

void TFrm_FormFlow_Config::removeFormFlow()
{
    if (!askYesNo("删除以下窗体工作流：\r\r别名:【" + m_formFlows.text("FrmFlowDesc") + "】是否确定删除？", "删除"))
        return;
    // Deletes the binding together with its conditions; the flow itself remains.
    orRefuseWith("删除数据失败！", [this] { deleteFormFlow(m_formFlows.id()); });
    m_formFlows.reload();
}

void TFrm_FormFlow_Config::editConditions()
{
    // Passes the full class name, not the shortened formName().
    ShowWorkFlowCondList(this, m_menus.text("FormClass"), m_formFlows.id());
    // The number of conditions is computed by the query, so it takes a reload to show a change.
    m_formFlows.reload();
}

} // namespace

void registerFormFlowConfig()
{
    registerForm<TFrm_FormFlow_Config>("TFrm_FormFlow_Config");
}

} // namespace quvex::admin
