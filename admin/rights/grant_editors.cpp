/*
 * One editor base and three windows that give users, menu items or action buttons to a role.
 * LoadData() fills two lists in memory for the chosen role: items it may be given and items it
 * has. Buttons and double clicks only move rows between the lists; save() then replaces the role's
 * stored rows with the whole right-hand list in one batch. Each window supplies table and column
 * names through start(), decides in offered() what the left list shows, and reports the outcome.
 */
#include "admin/rights/rights_windows.h"
#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/sql.h"
#include "shell/main/windows.h"
#include "shell/session/session.h"
#include "shell/session/status.h"

#include <ranges>

namespace quvex::admin {

namespace {

/// Two lists for the chosen role: what it may be given, and what it has. Saving stores the second as a whole.
class GrantEditor : public Form
{
protected:
    struct Grants
    {
        QString table;
        QString itemField; ///< The column of `table` that holds the item's Id.
        QString roleWord;  ///< "角色", in the labels of the two role lists.
        QString itemWord;  ///< "用户", in the titles of the two boxes.
        GridColumns columns;
        /// All items, as I, with the marker :filter.
        Sql items;
        bool showsRoleId = false;
    };

    using Form::Form;

    /// The last thing that a constructor does. `filter` is an editor that narrows the available items.
    void start(const Grants &grants, QWidget *filter = nullptr);
    void LoadData();
    // Only the code combo carries ids. With no role at all the item data is empty and this gives
    // 0, which keeps saving disabled.
    qint64 roleId() const { return cbbGroupCode->currentData().toLongLong(); }

    /// Which of the items that the role lacks may be given to it. The marker :role is its id.
    virtual Conditions offered() const = 0;
    /// Runs when the role's old rows are deleted, before the new ones are written.
    virtual void checkInTransaction(SqlBatch &, const QVariantList & /*itemIds*/) const {}
    virtual void saved() = 0;
    virtual void saveFailed(const QString &reason) = 0;

private:
    void FillGroup();
    void SetCtrlStatus();
    void moveRows(const std::vector<DataRow> &rows, MemoryTable &target);
    void save();

    Grants m_grants;
    MemoryTable m_available;
    MemoryTable m_granted;
    DataGrid *lvAvailable = add(new DataGrid("lvAvailable", &m_available), "lvAvailable");
    DataGrid *lvGranted = add(new DataGrid("lvGranted", &m_granted), "lvGranted");
    Combo *cbbGroupCode = combo("cbbGroupCode")->pickOnly()->chars(16);
    Combo *cbbGroupName = combo("cbbGroupName")->pickOnly()->chars(20);
    Button *btnAdd = button("btnAdd", "--->-", [this] { moveRows(lvAvailable->selectedRows(), m_granted); });
    Button *btnRemove = button("btnRemove", "-<---", [this] { moveRows(lvGranted->selectedRows(), m_available); });
    Button *btnAddAll = button("btnAddAll", "--->>>-", [this] { moveRows(lvAvailable->shownRows(), m_granted); });
    Button *btnRemoveAll = button("btnRemoveAll", "-<<<---", [this] { moveRows(lvGranted->shownRows(), m_available); });
    Button *btnSave = button("btnSave", "保 存(&S)", [this] { save(); })->primary();
};

// Runs in the derived constructor's body, not in the base constructor, because LoadData() calls
// the virtual offered(), which may read editors that are members of the derived class.
void GrantEditor::start(const Grants &grants, QWidget *filter)
{
    m_grants = grants;
    cbbGroupCode->setCaption(grants.roleWord + "代码");
    cbbGroupName->setCaption(grants.roleWord + "描述");
    for (const auto &pair : {std::pair(cbbGroupCode, cbbGroupName), std::pair(cbbGroupName, cbbGroupCode)}) {
        // Equal positions mean the same role, as FillGroup() adds to both combos in one loop. The
        // handler keeps its own copy of the pair, because the list looped over is gone by the time
        // it runs.
        pair.first->onChange([this, pair] {
            pair.second->setItemIndex(pair.first->itemIndex());
            LoadData();
        });
    }
    for (DataGrid *list : {lvAvailable, lvGranted}) {
        list->setColumns(grants.columns);
        list->setSelection(DataGrid::Selection::MultiRow);
        list->fixRowOrder();
        on(list, &DataGrid::selectionChanged, [this] { SetCtrlStatus(); });
    }
    lvAvailable->onDoubleClick([this](const DataRow &row) { moveRows({row}, m_granted); });
    lvGranted->onDoubleClick([this](const DataRow &row) { moveRows({row}, m_available); });

    const Column moves{Stretch{}, btnAdd->hint("添加选中项"),  btnRemove->hint("移除选中项"),
                       Space{},   btnAddAll->hint("全部添加"), btnRemoveAll->hint("全部移除"),
                       Stretch{}};
    // Back reads the stored grants again and so drops moves that were not saved.
    setContent(Column{Row{cbbGroupCode, cbbGroupName, filter, Stretch{}},
                      Grow(Row{Grow(Group("有效" + grants.itemWord, {lvAvailable})), moves,
                               Grow(Group("已选" + grants.itemWord, {lvGranted}))}),
                      Row{Stretch{}, btnSave, button("btnBack", "返 回(&B)", [this] { LoadData(); }),
                          closeButton("btnClose", "退 出(&X)")}});
    setDesignedSize(1000, 600);
    FillGroup();
    LoadData();
}

void GrantEditor::FillGroup()
{
    for (const DataRow &role : query("SELECT Id, GroupCode, GroupName FROM SS_User_Group ORDER BY GroupCode")) {
        // With showsRoleId, code ADM and id 7 show as ADM-7; the id is also the item's data, where
        // roleId() finds it.
        cbbGroupCode->addItem(role.text("GroupCode") + (m_grants.showsRoleId ? "-" + role.text("Id") : ""), role.id());
        cbbGroupName->addItem(role.text("GroupName"));
    }
    cbbGroupCode->setItemIndex(0);
    cbbGroupName->setItemIndex(0);
}

void GrantEditor::LoadData()
{
    // Should the reading fail, the lists still hold another role's items, which must not be saved for this one.
    btnSave->setEnabled(false);
    const Sql isGranted = "I.Id IN (SELECT " + quotedName(m_grants.itemField) + " FROM " + quotedName(m_grants.table)
                          + " WHERE GroupId = :role)";
    const auto itemsWhere = [this](const Sql &filter) {
        return query(m_grants.items, {{"filter", filter.with({{"role", roleId()}})}});
    };
    // The left list must pass offered() and not be granted yet; the right one ignores offered(). A
    // menu item disabled after it was granted therefore stays on the right and survives the next
    // save.
    m_available.copyFrom(itemsWhere(offered().add("NOT " + isGranted)).table());
    m_granted.copyFrom(itemsWhere(isGranted).table());
    btnSave->setEnabled(roleId() != 0);
    SetCtrlStatus();
}

void GrantEditor::SetCtrlStatus()
{
    btnAdd->setEnabled(!lvAvailable->selectedRows().empty());
    btnAddAll->setEnabled(!m_available.isEmpty());
    btnRemove->setEnabled(!lvGranted->selectedRows().empty());
    btnRemoveAll->setEnabled(!m_granted.isEmpty());
}

void GrantEditor::moveRows(const std::vector<DataRow> &rows, MemoryTable &target)
{
    // From the last row to the first, so that taking one out does not shift those still to come;
    // rows 1, 2, 3 arrive as 3, 2, 1. Each is copied before it is removed, while its table still
    // holds it.
    for (const DataRow &row : rows | std::views::reverse) {
        target.appendCopy(row);
        row.table()->remove(row);
    }
    SetCtrlStatus();
}

void GrantEditor::save()
{
    // An empty right-hand list yields no rows to insert, so the role ends up with no grants.
    const QVariantList itemIds = idsOf(m_granted);
    std::vector<NamedValues> rows;
    for (const QVariant &id : itemIds)
        rows.push_back({{m_grants.itemField, id}});

    SqlBatch batch;
    batch.require({"EXISTS (SELECT 1 FROM SS_User_Group WHERE Id = :role)", {{"role", roleId()}}}, "该角色已被删除。");
    // The order matters: the role's old rows go before checkInTransaction(), or its own members
    // would count as taken. If role 2 has users 4 and 5 and adds 6, which role 3 got meanwhile,
    // only 6 is found and the save is refused.
    batch.add(deleteSql(m_grants.table, {"GroupId = :role", {{"role", roleId()}}}));
    checkInTransaction(batch, itemIds);
    batch.insertRows(m_grants.table, rows, created({{"GroupId", roleId()}}));
    try {
        // Leaving the try block ends busy, so it is gone before saveFailed() shows its message.
        // saved() stands outside, so an error in it is not taken for a failed save.
        const Busy busy("正在处理数据，请稍候 ...");
        batch.run();
    } catch (const Error &error) {
        return saveFailed(error.message());
    }
    saved();
}

class TFrm_User_Grant : public GrantEditor
{
public:
    explicit TFrm_User_Grant(QWidget *owner) : GrantEditor(owner, "Frm_User_Grant", "角色授权")
    {
        start({.table = "SS_User_Grant",
               .itemField = "UserId",
               .roleWord = "角色",
               .itemWord = "用户",
               .columns = {col("Id", "用户ID"), col("UserCode", "用户代码"), col("EmpName", "用户描述")},
               .items = R"(
                   SELECT I.Id, I.UserCode, E.EmpName FROM SS_User_List I LEFT JOIN BS_Employee_List E ON E.Id = I.EmpId
                   WHERE :filter ORDER BY I.Id)"},
              chkInactive);
    }

private:
    Conditions offered() const override
    {
        // A user belongs to one role at most, so anyone with a grant in any role is left out.
        // Inactive users are added only on request.
        return Conditions("I.Id NOT IN (SELECT UserId FROM SS_User_Grant)")
            .addIf(!chkInactive->isChecked(), "I.IsActive = 1");
    }
    void checkInTransaction(SqlBatch &batch, const QVariantList &users) const override
    {
        // Asks again at saving time, because another session may have granted one of these users
        // since the lists were loaded.
        batch.require({"NOT EXISTS (SELECT 1 FROM SS_User_Grant WHERE UserId IN (:users))", {{"users", users}}},
                      "所选用户已属于其它角色。");
    }
    void saved() override { showInfo("用户授权成功 ..."); }
    void saveFailed(const QString &reason) override { showInfo("用户授权失败，请检查 ...\n" + reason); }

    Check *chkInactive = check("chkInactive", "含无效用户")->onChange([this] { LoadData(); });
};

class TFrm_Menu_Grant : public GrantEditor
{
public:
    explicit TFrm_Menu_Grant(QWidget *owner) : GrantEditor(owner, "Frm_Menu_Grant", "菜单授权")
    {
        cbbModule->onChange([this] { LoadData(); })->onFocus([this] { listModules(); });
        start({.table = "SS_Menu_Grant",
               .itemField = "MenuId",
               .roleWord = "群组",
               .itemWord = "菜单项",
               .columns = {col("Id", "菜单ID"), col("FormPath", "菜单描述")},
               .items = "SELECT I.Id, I.FormPath FROM SS_Menu_List I WHERE :filter ORDER BY I.FormPath",
               .showsRoleId = true},
              cbbModule);
    }

private:
    /// The top menus and their sub-menus.
    void listModules()
    {
        // UNION removes duplicates, so a module shared by many paths is listed once; ORDER BY 1
        // sorts the combined result.
        FillComboFromSql(cbbModule, R"(
            SELECT dbo.Fn_GetStrArrayStrOfIndex(FormPath, '-', 1) MenuName FROM SS_Menu_List
            UNION
            SELECT dbo.Fn_GetStrArrayStrOfIndex(FormPath, '-', 1) + '-' + dbo.Fn_GetStrArrayStrOfIndex(FormPath, '-', 2)
            FROM SS_Menu_List WHERE dbo.Fn_GetStrCount(FormPath, '-') > 1
            ORDER BY 1)",
                         true, true);
    }

    Conditions offered() const override
    {
        // The pattern has no %, so it must fit the whole code: AB_01 passes, AB_0101 does not. The
        // module narrows by the beginning of the path, and an empty choice gives "%", which fits
        // any path.
        return Conditions("I.IsActive = 1 AND PATINDEX('[A-Z][A-Z]_[0-9][0-9]', I.MenuCode) = 1")
            .add("I.FormPath LIKE :module", {{"module", cbbModule->text() + "%"}});
    }
    void saved() override
    {
        showInfo("菜单授权成功。");
        // The main menu needs updating only when the role just saved is that of the current
        // session.
        if (roleId() == session().groupId)
            SetMainMenuStatus(roleId(), true);
    }
    void saveFailed(const QString &reason) override { showWarning("数据保存失败：" + reason, "提示"); }

    Combo *cbbModule = combo("cbbModule", "菜单模块")->pickOnly()->chars(24);
};

class TFrm_Action_Grant : public GrantEditor
{
public:
    explicit TFrm_Action_Grant(QWidget *owner) : GrantEditor(owner, "Frm_Action_Grant", "功能授权")
    {
        start({.table = "SS_Action_Grant",
               .itemField = "ActionId",
               .roleWord = "角色",
               .itemWord = "功能按钮",
               .columns = {col("Id", "ID"), col("ActionName", "按钮名称"), col("ActionDesc", "按钮描述"),
                           col("FormDesc", "窗体名称")},
               .items = R"(
                   SELECT I.Id, I.ActionName, I.ActionDesc, I.FormDesc FROM SS_Action_List I
                   WHERE :filter ORDER BY I.FormDesc, I.Id)"});
    }

private:
    /// The buttons of the windows that the role may open.
    Conditions offered() const override
    {
        // Matches a button's window to a menu by name, and sees stored menu grants only, so the
        // menus have to be granted and saved before their buttons are offered.
        return Conditions(R"(I.FormDesc IN (
            SELECT M.MenuName FROM SS_Menu_Grant G JOIN SS_Menu_List M ON M.Id = G.MenuId WHERE G.GroupId = :role))");
    }
    void saved() override { showInfo("功能按钮授权成功 ..."); }
    void saveFailed(const QString &reason) override { showWarning("保存失败：" + reason, "提示"); }
};

} // namespace

void registerGrantEditors()
{
    registerForm<TFrm_User_Grant>("TFrm_User_Grant");
    registerForm<TFrm_Menu_Grant>("TFrm_Menu_Grant");
    registerForm<TFrm_Action_Grant>("TFrm_Action_Grant");
}

} // namespace quvex::admin
