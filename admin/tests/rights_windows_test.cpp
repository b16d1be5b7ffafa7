/*
 * Drives the administration windows for roles, users, grants, passwords and menus as a user would,
 * and checks the outcome in the database, the session and the messages shown. The fixture's clerk
 * opens windows and runs SQL on the same data, while its desktop serves dialogs and collects
 * messages. Handlers and answers are queued before the press that needs them. Messages stay on the
 * desktop until a test takes them, so several refusals can be compared in order at the end.
 */
#include "platform/core/password.h"
#include "platform/ui/form.h"
#include "shell/session/rights.h"
#include "shell/session/session.h"
#include "tests/support/clerk.h"

#include <gmock/gmock.h>

namespace quvex::admin {
namespace {

using test::Window;

class RightsWindows : public testing::Test
{
protected:
    QString hashOf(const QString &user)
    {
        return clerk.value("SELECT UserPassword FROM SS_User_List WHERE UserCode = '" + user + "'");
    }

    /// Signs in anew, and returns the refusal, if there is one.
    QString signIn(const QString &user, const QString &password)
    {
        // A refused login is still open and has to be closed here; a successful one leaves no
        // message, so the result is empty.
        clerk.restartWith([&](Window &login) {
            test::logIn(login, user, password);
            if (login.isOpen())
                login.close();
        });
        return desktop.takeMessage();
    }

    void pickEmployee(Window &window, const QString &editor, const QString &name)
    {
        // Queued first, because the press below opens the search in which this handler picks the
        // row.
        desktop.onDialog([name](Window &search) {
            auto employees = search.grid();
            employees.doubleClick(employees.findRow("EmpName", name), "EmpName");
        });
        window.pressSideButton(editor);
    }

    /// Gives the role one more item in a grant editor.
    void grant(const QString &command, const QString &role, const QString &column, const QString &item)
    {
        // Serves the editors of users, menus and actions alike, since they share the names of
        // their controls; column and item find the row on offer.
        clerk.openDialog(command, [&](Window &editor) {
            auto available = editor.pick("cbbGroupName", role).grid("lvAvailable");
            available.click(available.findRow(column, item), column);
            editor.press("btnAdd").press("btnSave").press("btnClose");
        });
        EXPECT_TRUE(desktop.takeMessage().contains("授权成功"));
    }

    test::Clerk clerk;
    // Refers into clerk and must stay declared after it, as members are initialized in the order
    // of their declaration.
    test::ScriptedDesktop &desktop = clerk.desktop;
};

TEST_F(RightsWindows, ANewUserGetsInThroughARoleAndUsesOnlyWhatItGrants)
{
    // The employee's code becomes the user's first password: none is typed below, yet 90001 opens
    // the login once a role is given.
    clerk.sql("INSERT INTO BS_Employee_List (EmpCode, EmpName, OrgId) VALUES ('90001', '新人', 1)");
    clerk.open("SS_01").press("btnNew").type("edtGroupCode", "A-1").type("edtGroupName", "见习").press("btnSave");
    Window users = clerk.open("SS_02");
    pickEmployee(users.press("btnNew").type("edtUserCode", "xin"), "edtEmpId", "新人");
    EXPECT_EQ(users.press("btnSave").grid().cell("UserDesc"), "新人");
    // The password is right, but a user without a role is still turned away.
    EXPECT_EQ(signIn("xin", "90001"), "用户不存在或未授权，请检查 ...");

    clerk.restart();
    const QString adminGrants = "SELECT COUNT(*) FROM SS_Menu_Grant WHERE GroupId = 1";
    const QString before = clerk.value(adminGrants);
    grant("SS_05", "见习", "UserCode", "xin");
    // Actions are offered for menus that the role already has: none yet, but btnMEdit once the
    // menu has been granted below.
    clerk.openDialog("SS_07", [](Window &editor) {
        EXPECT_EQ(editor.pick("cbbGroupName", "见习").grid("lvAvailable").rowCount(), 0);
        editor.close();
    });
    grant("SS_06", "见习", "Id", clerk.value("SELECT Id FROM SS_Menu_List WHERE MenuName = '单价范围表'"));
    EXPECT_EQ(clerk.value(adminGrants), before) << "the role's code ends like the id of another";

    EXPECT_EQ(signIn("xin", "90001"), "");
    // The menu alone does not bring its actions; btnMEdit takes a grant of its own, checked after
    // another sign-in.
    EXPECT_FALSE(AllowAction("btnMEdit", "Frm_Sales_LowPrice", false));
    clerk.restart();
    grant("SS_07", "见习", "ActionName", "btnMEdit");
    EXPECT_EQ(signIn("xin", "90001"), "");
    EXPECT_TRUE(AllowAction("btnMEdit", "Frm_Sales_LowPrice", false));

    clerk.restart();
    Window report = clerk.open("SS_19");
    EXPECT_EQ(report.type("cbbUser", "xin").press("btnQry").grid("tbMenus").column("MenuName"),
              QStringList{"单价范围表"});
    EXPECT_EQ(report.grid("tbActions").footer("UserCode"), "共1行数据");

    // Deleting the role must also release its user. Otherwise xin would still belong to it and
    // could not be placed in another one.
    Window roles = clerk.open("SS_01");
    roles.grid().focusRow("GroupCode", "A-1");
    roles.press("btnDelete").press("btnSave");
    grant("SS_05", "财务", "UserCode", "xin");
}

TEST_F(RightsWindows, RolesUsersAndDevicesRefuseWhatWouldLockSomebodyOut)
{
    Window roles = clerk.open("SS_01");
    // Answers the question that btnBack asks about the change left unsaved by the refusal.
    clerk.desktop.expect("已经变更", Answer::No);
    roles.press("btnEdit").type("edtGroupCode", "Boss").press("btnSave").press("btnBack");
    clerk.desktop.expect("已经变更", Answer::No);
    // The code X is free but the name is taken, and either is enough for a refusal.
    roles.press("btnNew").type("edtGroupCode", "X").type("edtGroupName", "销售").press("btnSave").press("btnBack");

    // Users carry a copy of their organisation's name; saving one has to bring the copy up to
    // date.
    clerk.sql("UPDATE BS_Org_List SET OrgName = '新名' WHERE Id = 1");
    Window users = clerk.open("SS_02");
    users.grid().focusRow("UserCode", "chen");
    // After the refusal the window is still editing, so the next code is typed without another
    // btnEdit.
    users.press("btnEdit").type("edtUserCode", "LI").press("btnSave");
    users.type("edtUserCode", "chen2").press("btnSave");
    EXPECT_EQ(clerk.sql("SELECT OrgId, OrgName FROM SS_User_List WHERE UserCode = 'chen2'"), "1|新名");
    // Id 1 belongs to an employee who is a user already; 999 below leads to no employee code,
    // which the first password needs.
    users.press("btnNew").type("edtUserCode", "x").type("edtUserDesc", "x").type("edtEmpId", "1").press("btnSave");
    clerk.desktop.expect("已经变更", Answer::No);
    users.type("edtEmpId", "999").press("btnSave").press("btnBack");

    Window devices = clerk.open("SS_17");
    // A typed name is refused even though it is right; the same name picked from the search is
    // accepted.
    devices.press("btnNew")
        .type("edtEmpName", "周敏")
        .type("edtDeviceName", "PC")
        .type("edtDeviceSn", "1")
        .press("btnSave");
    pickEmployee(devices, "edtEmpName", "周敏");
    EXPECT_EQ(devices.press("btnSave").grid().cell("EmpName"), "周敏");

    // One message for each refused save, in the order of the steps above; the saves that succeed
    // leave none.
    EXPECT_EQ(desktop.takeMessages(),
              (QStringList{"Admin角色不允许修改编码！", "角色编码或名称必须唯一，不可保存。",
                           "用户代码已存在，不可重复 ...", "此员工已在用户列表中，不可重复 ...",
                           "员工工号不能为空，默认密码为用户的工号 ...", "员工信息错误，请检查 ..."}));
}

TEST_F(RightsWindows, APasswordIsChangedByItsOwnerAndResetToTheEmployeesCode)
{
    const auto change = [&](const QString &user, const QString &old, const QString &next, const QString &again) {
        clerk.openDialog("SS_08", [&](Window &dialog) {
            dialog.type("edtUserCode", user).type("edtOldPassword", old).type("edtNewPassword", next);
            // A dialog that is still open has refused the change and must be closed here.
            if (dialog.type("edtConfirmPassword", again).press("btnChange").isOpen())
                dialog.close();
        });
        return desktop.takeMessage();
    };
    const QString old = test::AdminPassword;
    EXPECT_EQ(change("admin", "wrong", "a", "a"), "你输入的原始口令不对 ...");
    EXPECT_EQ(change("admin", old, "a", "b"), "口令不匹配,请重新输入 ...");
    EXPECT_EQ(change("admin", old, "", ""), "【新密码】不能为空，请输入！");
    EXPECT_EQ(change("", old, "a", "a"), "【新用户名】不能为空，请输入！");
    // The dialog changes the account that is signed in, and the user code typed is its new one:
    // chen is taken, while boss is accepted below and reaches the session.
    EXPECT_EQ(change("chen", old, "a", "a"), "用户代码已存在，不可重复 ...");

    // This code is what the reset gives chen, so boss and chen end up with the same password.
    const QString code = clerk.value("SELECT EmpCode FROM BS_Employee_List WHERE EmpName = '陈志强'");
    EXPECT_EQ(change("boss", old, code, code), "口令更改成功 ...");
    EXPECT_EQ(session().userCode, "boss");
    desktop.answer(Answer::Ok).expect("重置成功");
    clerk.openDialog("SS_09", [](Window &dialog) {
        dialog.grid().focusRow("UserCode", "chen");
        dialog.press("btnReset").close();
    });
    EXPECT_TRUE(passwordMatches(code, hashOf("boss")));
    // Equal passwords are stored as different hashes, so they have to be checked with
    // passwordMatches() and not by comparing text.
    EXPECT_NE(hashOf("boss"), hashOf("chen"));
    EXPECT_EQ(signIn("chen", code), "");
}

TEST_F(RightsWindows, AUserWhomAColleagueHasJustPlacedGetsNoSecondRole)
{
    clerk.sql("DELETE FROM SS_User_Grant WHERE UserId = 2");
    clerk.openDialog("SS_05", [&](Window &editor) {
        editor.pick("cbbGroupName", "财务").press("btnAddAll");
        // Written while the editor holds unsaved additions. Its list of free users is now out of
        // date, so the conflict has to be found on saving.
        clerk.sql("INSERT INTO SS_User_Grant (GroupId, UserId) VALUES (2, 2)");
        editor.press("btnSave").press("btnBack");
        EXPECT_EQ(editor.grid("lvGranted").column("UserCode"), QStringList{"lin"});
        editor.close();
    });
    EXPECT_EQ(desktop.takeMessage(), "用户授权失败，请检查 ...\n所选用户已属于其它角色。");
}

TEST_F(RightsWindows, TheMenuCatalogueDecidesWhatCanBeGranted)
{
    Window menus = clerk.open("SS_03");
    desktop.answer(Answer::Ok);
    // Reloading brings the deleted entry back; its path is read from the table below.
    menus.grid().focusRow("MenuCode", "SS_02").chooseFromMenu("删除当前项").chooseFromMenu("载入刷新");
    EXPECT_EQ(menus.grid().focusRow("MenuCode", "SS_01").chooseFromMenu("菜单无效").cell("IsActive"), "否");

    // The module is the first part of the path: 基础资料-钢种-钢种信息 would give 基础资料.
    const QString module = clerk.value("SELECT FormPath FROM SS_Menu_List WHERE MenuCode = 'SS_02'").section('-', 0, 0);
    clerk.openDialog("SS_06", [&](Window &editor) {
        editor.pick("cbbGroupName", "财务").pick("cbbModule", module);
        const QStringList offered = editor.grid("lvAvailable").column("FormPath");
        // The filter returns the whole list unchanged if no path lacks the module's name. An empty
        // list would pass too, which the next check rules out.
        EXPECT_EQ(offered.filter(module + "-"), offered);
        EXPECT_TRUE(offered.contains(module + "-用户管理"));
        EXPECT_FALSE(offered.contains(module + "-角色管理"));
        editor.close();
    });
}

} // namespace
} // namespace quvex::admin
