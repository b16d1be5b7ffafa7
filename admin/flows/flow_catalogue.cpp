/*
 * Provides two windows over one tree of flow folders: one maintains folders and flows, the other
 * lets the user pick enabled flows. Both inherit the browsing, in which focusing a folder reopens
 * the list of its flows. In the maintenance window an edit method fills a panel and shows it as a
 * dialog, the panel's save button calls the matching save method, and the lists are then reloaded.
 * The focused rows of m_folders and m_flows are the shared state that tells each command what to
 * work on.
 */
#include "admin/flows/flow_grids.h"
#include "admin/flows/flow_store.h"
#include "admin/flows/flow_windows.h"
#include "platform/ui/form_registry.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

/// The folder tree, and the flows of its focused folder.
class FlowBrowser : public Form
{
protected:
    using Form::Form;

    /// Lists the flows that satisfy `filter`, starting at the root.
    void browse(const Conditions &filter)
    {
        orRefuseWith("加载工作流列表失败！", [this] { m_folders.open(foldersSql()); });
        // The handler is not set yet, so it is called by hand at the end to make the first
        // listing.
        m_folders.locate("Id", 0);
        // The filter is captured by value because the handler outlives this call.
        m_folders.events.afterScroll = [this, filter] {
            // Each focus starts from a fresh copy of the filter, otherwise the conditions of
            // earlier folders would pile up. Flows directly in the folder are listed, not those of
            // its subfolders.
            const Sql inFolder = Conditions(filter).equals("F.HeadId", m_folders.id());
            orRefuseWith("加载工作流列表失败！", [&] { m_flows.open(flowsSql(inFolder)); });
        };
        m_folders.events.afterScroll();
    }

    // The data sets stand before the tree and the grid, whose initialisers bind to them.
    DataSet m_folders{"dsFolders"};
    DataSet m_flows{"dsFlows"};
    DataTree *tvFolders = nameTree(*this, "tvFolders", m_folders, "WorkName");
    // Has no columns yet; each derived window sets its own.
    DataGrid *tvFlows = rowGrid(*this, "tvFlows", m_flows, {});
};

class TFrm_SelectWorkFlow : public FlowBrowser
{
public:
    explicit TFrm_SelectWorkFlow(QWidget *owner) : FlowBrowser(owner, "Frm_SelectWorkFlow", "选择工作流")
    {
        tvFlows->setColumns(flowSummaryColumns());
        // Replaces the single-row selection that rowGrid sets.
        tvFlows->setSelection(DataGrid::Selection::MultiRow);
        tvFlows->onDoubleClick([this](const DataRow &) { accept(); });
        setContent(Column{Grow(SplitRow{Sized(200, tvFolders), Grow(tvFlows)}),
                          Row{Stretch{}, okButton(), cancelButton("btnBack", "返 回(&B)")}});
        setDesignedSize(940, 460);
        // For a focused folder 5 the list is then limited by both F.IsActive = 1 and F.HeadId = 5.
        browse(Conditions("F.IsActive = 1"));
    }

    // Reads the live selection of the grid, so it must be called while the window still exists.
    // Flows selected in a folder that was left before are not included, since focusing another
    // folder reopens the list.
    QList<TWorkFlowRD> chosen() const
    {
        QList<TWorkFlowRD> flows;
        for (const DataRow &flow : tvFlows->selectedRows())
            flows.append({flow.id(), flow.text("WFName")});
        return flows;
    }
};

class TFrm_SS_Flow_Work : public FlowBrowser
{
public:
    explicit TFrm_SS_Flow_Work(QWidget *owner);

private:
    // The root is a row made up by foldersSql, with no record behind it, so it can be neither
    // edited nor deleted, and newFlow() refuses to add a flow to it.
    bool isAtRoot() const { return m_folders.id() == 0; }
    void enableButtons();
    void editFolder(bool isNew);
    void saveFolder();
    void removeFolder();
    void newFlow();
    void saveFlow();
    void editFlow(bool isNew);
    void removeFlow();

    // Set by editFolder() before the panel opens, and read by saveFolder() to decide between
    // update and insert.
    qint64 m_editedFolder = 0; ///< 0 while a new one is entered.
    Edit *edtParent = edit("edtParent", "上级")->disabled()->chars(36);
    Edit *edtWorkName = edit("edtWorkName", "名称")->maxChars(100);
    Edit *edtWorkRemark = edit("edtWorkRemark", "备注")->maxChars(500);
    QWidget *pnlFolder =
        panel("pnlFolder", Column{FieldGrid{Row{edtParent}, Row{edtWorkName}, Row{edtWorkRemark}},
                                  Row{Stretch{}, okButton("btnSaveFolder", "保 存(&S)", [this] { saveFolder(); }),
                                      cancelButton("btnCancelFolder")}});

    Edit *edtFlowName = edit("edtFlowName", "流程名称")->maxChars(100)->chars(36);
    Edit *edtFlowRemark = edit("edtFlowRemark", "备注说明")->maxChars(500);
    Check *chkIsActive = check("chkIsActive", "启用");
    QWidget *pnlFlow =
        panel("pnlFlow",
              Column{FieldGrid{Row{edtFlowName}, Row{edtFlowRemark}, Row{chkIsActive}},
                     Row{Stretch{}, okButton("btnSaveFlow", "保 存(&S)", [this] { saveFlow(); }), cancelButton()}});

    Button *btnEditFolder = button("btnEditFolder", "编辑", [this] { editFolder(false); });
    Button *btnDeleteFolder = button("btnDeleteFolder", "删除", [this] { removeFolder(); });
    Button *btnDeleteFlow = button("btnDeleteFlow", "删除", [this] { removeFlow(); });
    Button *btnEditFlow = button("btnEditFlow", "修改", [this] { editFlow(false); });
};

TFrm_SS_Flow_Work::TFrm_SS_Flow_Work(QWidget *owner) : FlowBrowser(owner, "Frm_SS_Flow_Work", "流程维护")
{
    tvFlows->setColumns({col("WFID", "流程编码"), col("WFName", "流程名称"), col("WFState", "流程状态"),
                         col("CreateBy", "创建人"), col("CreateTime", "创建时间"), col("UpdateBy", "更新人"),
                         col("UpdateTime", "更新时间"), col("Remark", "备注")});
    tvFlows->onDoubleClick([this](const DataRow &) { editFlow(false); });
    tvFolders->onKey(Qt::Key_Delete, [this] { removeFolder(); });
    const ToolBar folderButtons{button("btnNewFolder", "新增", [this] { editFolder(true); }), btnEditFolder,
                                btnDeleteFolder, Stretch{}};
    const ToolBar flowButtons{button("btnNewFlow", "新增", [this] { newFlow(); }), btnDeleteFlow, btnEditFlow,
                              Stretch{}, closeButton("btnClose", "退出")};
    setContent(SplitRow{Sized(280, Column{folderButtons, tvFolders}), Grow(Column{flowButtons, tvFlows})});
    setDesignedSize(1080, 560);
    // Set before browse(), so that the first listing already sets the buttons.
    m_flows.events.afterScroll = [this] { enableButtons(); };
    browse({});
}

// Hangs on the scrolling of m_flows alone. A change of folder gets here too, because it reopens
// that list.
void TFrm_SS_Flow_Work::enableButtons()
{
    enableAll({btnEditFolder, btnDeleteFolder}, !isAtRoot());
    enableAll({btnEditFlow, btnDeleteFlow}, !m_flows.isEmpty());
}

void TFrm_SS_Flow_Work::editFolder(bool isNew)
{
    // An empty row stands for the new folder: its id of 0 marks the insert and its texts clear the
    // fields.
    const DataRow folder = isNew ? DataRow() : m_folders.current();
    m_editedFolder = folder.id();
    // A new folder goes under the focused one, while an existing one shows the parent it has in
    // the tree.
    edtParent->setValue((isNew ? m_folders.current() : tvFolders->parentRow(folder)).text("WorkName"));
    edtWorkName->setValue(folder.text("WorkName"));
    edtWorkRemark->setValue(folder.text("Remark"));
    if (!ShowPanelAsDialog(pnlFolder, isNew ? "添加工作流节点" : "修改节点数据【" + folder.text("WorkName") + "】"))
        return;
    m_folders.reload();
    // Opens the focused folder, so that a child just added under it can be seen.
    tvFolders->setExpanded(m_folders.current());
}

void TFrm_SS_Flow_Work::saveFolder()
{
    if (edtWorkName->isBlank())
        refuseWithInfo("节点名称不能为空，请重新输入！", edtWorkName);
    const NamedValues values{{"WorkName", edtWorkName->trimmed()}, {"Remark", edtWorkRemark->trimmed()}};
    orRefuseWith("保存数据失败！", [&] {
        // An update writes the name and the remark and leaves ParentId alone, so editing does not
        // move a folder. An insert takes the focused folder as parent; at the root that is 0,
        // which puts the new folder on the top level.
        if (m_editedFolder != 0)
            updateRow("SS_Flow_Work", m_editedFolder, updated(values));
        else
            insertRow("SS_Flow_Work", values + created({{"ParentId", m_folders.id()}, {"OrgId", session().orgId}}));
    });
}

void TFrm_SS_Flow_Work::removeFolder()
{
    // Needed although the button is disabled at the root, because the Delete key of the tree calls
    // this method directly.
    if (isAtRoot())
        refuseWithInfo("请先点选左边的工作流目录树，然后作操作！");
    // These checks look at the loaded rows and give a quick answer. deleteFolder() tests the same
    // conditions in the database, where another user may have added something since.
    if (m_folders.find("ParentId", m_folders.id()))
        refuseWithInfo("请先删除所有子节点及节点下的工作流！");
    if (!askYesNo("是否删除数据流节点【" + m_folders.text("WorkName") + "】?", "删除"))
        return;
    if (!m_flows.isEmpty())
        refuseWithInfo("请先删除节点下的工作流！");

    // Read before the deletion, as the row is gone after the reload. The focus then goes to the
    // parent; for a top-level folder that is the root, 0.
    const qint64 parent = m_folders.id("ParentId");
    orRefuseWith("删除工作流节点失败！", [this] { deleteFolder(m_folders.id()); });
    m_folders.reload();
    m_folders.locate("Id", parent);
}

void TFrm_SS_Flow_Work::newFlow()
{
    if (isAtRoot())
        refuseWithInfo("请选择一个工作流再添加审批流程！");
    // The panel is reused, so values from the previous flow are cleared first.
    edtFlowName->reset();
    edtFlowRemark->reset();
    chkIsActive->setChecked(true);
    // editFlow() opens the focused flow. That is the new one because saveFlow() has focused it by
    // the time the dialog returns.
    if (ShowPanelAsDialog(pnlFlow, "新增工作流")
        && askYesNo("是否为新建的工作流【" + edtFlowName->trimmed() + "】配置节点？"))
        editFlow(true);
}

void TFrm_SS_Flow_Work::saveFlow()
{
    if (edtFlowName->isBlank())
        refuseWithInfo("流程名称不能为空,请输入！", edtFlowName);
    const qint64 id = orRefuseWith("保存数据失败！", [this] {
        return addFlow(m_folders.id(), edtFlowName->trimmed(), chkIsActive->isChecked(), edtFlowRemark->trimmed());
    });
    // The new row is not in the list until it is reloaded, so locate() has to come second.
    m_flows.reload();
    m_flows.locate("Id", id);
}

void TFrm_SS_Flow_Work::editFlow(bool isNew)
{
    EditWorkFlow(this, m_flows.id(), isNew);
    // EditWorkFlow reports no outcome, so the list is reloaded in any case.
    m_flows.reload();
}

void TFrm_SS_Flow_Work::removeFlow()
{
    if (!askYesNo("删除工作流【" + m_flows.text("WFName") + "】?", "删除"))
        return;
    // deleteFlow() refuses while bills are running in the flow, and its reason is shown below this
    // text.
    orRefuseWith("删除工作流失败！", [this] { deleteFlow(m_flows.id()); });
    m_flows.reload();
}

} // namespace

void registerFlowCatalogue()
{
    registerForm<TFrm_SS_Flow_Work>("TFrm_SS_Flow_Work");
}

QList<TWorkFlowRD> SelectWorkFlow(QWidget *owner)
{
    TFrm_SelectWorkFlow picker(owner);
    // Confirming with no row selected also gives an empty list, so callers cannot tell it from a
    // cancel.
    return picker.showModal() ? picker.chosen() : QList<TWorkFlowRD>();
}

} // namespace quvex::admin
