/*
 * Builds the query window that shows which users hold which menu commands and button rights
 * through their roles. Both lists share one SQL skeleton: a list hands in its item columns, its
 * grant table joined to its item table, and its own filter, and the skeleton adds the joins to
 * roles, users, employees and departments. The filter fields above the lists are read while a
 * query is being built, so the lists are given functions and not finished SQL.
 */
#include "admin/rights/rights_windows.h"
#include "platform/ui/form_registry.h"
#include "shell/base/query_window.h"
#include "shell/dialogs/search_dialog.h"
#include "shell/helpers/controls.h"

namespace quvex::admin {

namespace {

// The two lists differ in the two columns passed in, which stand between the role and the creator.
// Each name here must be one that the shared query selects.
GridColumns grantColumns(const GridColumn &first, const GridColumn &second)
{
    return {col("UserCode", "用户编码").count("共0行数据"),
            col("EmpCode", "用户工号"),
            col("EmpName", "用户姓名"),
            col("DeptName", "部门"),
            col("GroupCode", "角色"),
            col("GroupName", "角色名称"),
            first,
            second,
            col("CreateBy", "创建人"),
            col("CreateTime", "创建时间")};
}

class TFrm_Grant_List : public QueryWindow
{
public:
    explicit TFrm_Grant_List(QWidget *owner) : QueryWindow(owner, "Frm_Grant_List", "权限查询")
    {
        m_roles.open("SELECT GroupCode, GroupName FROM SS_User_Group ORDER BY GroupCode");
        // The LEFT JOIN keeps users without an employee in the choice; their name is empty.
        m_users.open(R"(
            SELECT U.UserCode, E.EmpName FROM SS_User_List U LEFT JOIN BS_Employee_List E ON E.Id = U.EmpId
            WHERE U.IsActive = 1 ORDER BY U.UserCode)");
        cbbGroup->setSource({&m_roles, "GroupCode", {{"GroupCode", "编码"}, {"GroupName", "名称"}}});
        cbbUser->setSource({&m_users, "UserCode", {{"UserCode", "编码"}, {"EmpName", "姓名"}}});

        addList("tbMenus", grantColumns(col("MenuName", "菜单名称"), col("FormPath", "菜单描述")), [this] {
            return menuGrants();
        }).titled("菜单权限");
        addList("tbActions", grantColumns(col("FormDesc", "菜单描述"), col("ActionDesc", "权限名称")), [this] {
            return actionGrants();
        }).titled("功能权限");
        arrange({cbbGroup, cbbUser, edtMenu, cbbAction, queryButton()}, {closeButton()});
    }

private:
    /// The items M that the grants G give to the users of their roles.
    Sql grants(const Sql &itemColumns, const Sql &grantedItems, Conditions filter) const
    {
        // The filter is taken by value, so the role and user conditions join the caller's own
        // condition in a local copy.
        filter.equals("R.GroupCode", cbbGroup->trimmed()).equals("U.UserCode", cbbUser->trimmed());
        // The item text must define the aliases G and M, because the skeleton refers to G and the
        // item columns refer to M. A row stands for one user, one role and one item: a role with 3
        // users and 2 granted menus gives 6 rows, and a role without users gives none. A user with
        // the same item from two roles appears twice. Users without an employee stay in the list,
        // with UserDesc as their name.
        return {R"(
            SELECT U.UserCode, ISNULL(E.EmpName, U.UserDesc) EmpName, E.EmpCode, D.DeptName, R.GroupCode, R.GroupName,
                :itemColumns, G.CreateBy, G.CreateTime
            FROM :grantedItems
            JOIN SS_User_Grant UG ON UG.GroupId = G.GroupId
            JOIN SS_User_Group R ON R.Id = UG.GroupId
            JOIN SS_User_List U ON U.Id = UG.UserId
            LEFT JOIN BS_Employee_List E ON E.Id = U.EmpId
            LEFT JOIN BS_Dept_List D ON D.Id = E.DeptId
            WHERE :filter
            ORDER BY U.UserCode, :itemColumns)",
                {{"itemColumns", itemColumns}, {"grantedItems", grantedItems}, {"filter", filter}}};
    }

    Sql menuGrants() const
    {
        // MenuCode is selected although no column shows it: the item columns also end the ORDER
        // BY, so it sorts the menus of a user.
        return grants("M.MenuCode, M.MenuName, M.FormPath", "SS_Menu_Grant G JOIN SS_Menu_List M ON M.Id = G.MenuId",
                      Conditions().contains("M.FormPath", edtMenu->trimmed()));
    }

    Sql actionGrants() const
    {
        return grants(
            "M.FormDesc, M.ActionDesc", "SS_Action_Grant G JOIN SS_Action_List M ON M.Id = G.ActionId",
            Conditions().contains("M.FormDesc", edtMenu->trimmed()).equals("M.ActionDesc", cbbAction->text()));
    }

    void pickMenu()
    {
        // The field keeps its text when the dialog returns no row.
        if (const auto menu = ShowSearchDlg(
                "菜单查询",
                "SELECT MenuCode, MenuName, FormPath FROM SS_Menu_List WHERE IsActive = 1 ORDER BY MenuCode",
                "菜单编码;菜单名称;菜单描述", 1))
            edtMenu->setValue(menu->text("MenuName"));
    }

    void listActions()
    {
        // The choices are read again on each focus, so they follow the menu text typed meanwhile.
        // DISTINCT is needed because several forms can have an action of the same name.
        FillComboFromSql(cbbAction,
                         {"SELECT DISTINCT ActionDesc FROM SS_Action_List WHERE :filter ORDER BY ActionDesc",
                          {{"filter", Conditions().contains("FormDesc", edtMenu->trimmed())}}},
                         true, true);
    }

    // The data sets are members because the lookups are given their addresses and still need them
    // after the constructor has returned.
    DataSet m_roles{"dsRoles"};
    DataSet m_users{"dsUsers"};
    Lookup *cbbGroup = lookup("cbbGroup", "角色")->allowsOtherText();
    Lookup *cbbUser = lookup("cbbUser", "用户")->allowsOtherText();
    Edit *edtMenu = buttonEdit("edtMenu", "菜单名称", [this] { pickMenu(); });
    Combo *cbbAction = combo("cbbAction", "操作权限")->onFocus([this] { listActions(); });
};

} // namespace

void registerGrantReport()
{
    registerForm<TFrm_Grant_List>("TFrm_Grant_List");
}

} // namespace quvex::admin
