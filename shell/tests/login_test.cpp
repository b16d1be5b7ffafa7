/*
 * Signs in through the real dialogs with a scripted user, and checks the session, the login log,
 * the stored connection settings and the status bar. The server is stopped and restarted within a
 * test to show that the same dialog can recover. Two tests at the end need no Clerk: they check
 * the rules for clocks and scaling by plain calls.
 */
#include "shell/login/server_address.h"
#include "shell/login/sign_in.h"
#include "shell/main/status_bar.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "shell/session/status.h"
#include "tests/support/clerk.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>

namespace quvex::test {
namespace {

TEST(Login, SignsInAndRecordsIt)
{
    Clerk clerk(Data::Empty);

    EXPECT_EQ(session().empName, "管理员");
    EXPECT_EQ(clerk.mainWindow().caption(), "QUVEX管理系统 v" + versions() + "【正式版】");
    EXPECT_EQ(clerk.sql("SELECT LoginType, Version, CreateBy, OrgId FROM SS_Log_Login"),
              "in|" + versions() + "|管理员|1");

    // The dialog remembers the last user's code, so the focus goes straight to the password.
    clerk.restartWith([](Window &dialog) {
        EXPECT_EQ(dialog.text("edtUserCode"), "admin");
        EXPECT_EQ(dialog.focused(), "edtPassword");
        dialog.type("edtPassword", AdminPassword).enter("edtPassword");
    });
    EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM SS_Log_Login"), "2");
}

TEST(Login, RefusesWhoeverIsNotAGrantedUserWithThePassword)
{
    Clerk clerk;
    // One user is inactive and another has lost the grant. Both get the same message as an unknown
    // name, so the dialog does not tell which of these it was.
    clerk.sql(R"(
        UPDATE SS_User_List SET IsActive = 0 WHERE UserCode = 'chen';
        DELETE FROM SS_User_Grant WHERE UserId = (SELECT Id FROM SS_User_List WHERE UserCode = 'li'))");

    EXPECT_FALSE(clerk.restartWith([&](Window &dialog) {
        logIn(dialog, "admin", "wrong");
        EXPECT_EQ(clerk.desktop.takeMessage(), "密码输入错误，请检查 ...");
        for (const char *user : {"' OR 1=1--", "chen", "li"}) {
            logIn(dialog, user);
            EXPECT_EQ(clerk.desktop.takeMessage(), "用户不存在或未授权，请检查 ...") << user;
        }
        dialog.press("btn3");
    }));
    EXPECT_EQ(session().empName, "");
}

TEST(Login, TakesTheUsersOrganisationBeforeTheEmployeesAndFillsInItsContacts)
{
    Clerk clerk(Data::Empty);
    clerk.sql(R"(
        INSERT INTO BS_Org_List (OrgCode, OrgName, OrgTel, OrgFax) VALUES ('B', '分公司', '100', '200');
        UPDATE BS_Employee_List SET Fax = '300';
        UPDATE SS_User_List SET OrgId = 2)");
    // The running session keeps its organisation; the changed row counts only from the next
    // sign-in.
    EXPECT_EQ(session().orgId, 1);

    clerk.signInAs("admin");
    EXPECT_EQ(session().orgCName, "分公司");
    // The employee has no telephone, so the organisation's 100 fills in. The employee's own fax
    // 300 comes before the organisation's 200.
    EXPECT_EQ(session().userTel, "100");
    EXPECT_EQ(session().userFax, "300");
}

TEST(Login, WorksAtTheFirstTryOnceTheServerIsBack)
{
    Clerk clerk(Data::Empty);
    clerk.server.kill();

    // Both tries happen in one dialog: the failed connection must not spoil the next login after
    // the server's return.
    EXPECT_TRUE(clerk.restartWith([&](Window &dialog) {
        logIn(dialog, "admin");
        EXPECT_EQ(clerk.desktop.takeMessage(), "网络无法连接，请检查 ...");
        dialog.press("Image2");
        EXPECT_EQ(clerk.desktop.takeMessage(), ServerUnreachable);

        clerk.server.restart();
        logIn(dialog, "admin");
    }));
}

TEST(Login, TheStatusBarSaysWhileTheServerIsAway)
{
    Clerk clerk(Data::Empty);
    clerk.server.kill();
    clerk.run("SS_11");
    EXPECT_EQ(clerk.desktop.takeMessage(), "网络无法连接，请检查 ...");
    EXPECT_EQ(statusText(), "网络无法连接，请检查 ...");

    // The warning stays in the status bar until a command reaches the server again.
    clerk.server.restart();
    clerk.open("SS_11");
    EXPECT_EQ(statusText(), ReadyText);
}

TEST(Login, AsksForAMissingServerAndFetchesItsAccountSets)
{
    Clerk clerk(Data::Empty);
    // An empty host makes the start ask for the address before it shows the login dialog.
    clerk.setSetting(ini::HostIP, "");
    clerk.setSetting(ini::ConnectionDefName, "QUVEX");

    EXPECT_TRUE(clerk.restartWith([&](Window &address) {
        address.type("edtIP", "server").press("btnOK");
        EXPECT_EQ(clerk.desktop.takeMessage(), "IP地址格式不正确，请检查 ...");
        // Keeps the working port, because the next step overwrites it with one where no server
        // answers.
        const QString port = address.text("edtPort");
        address.type("edtIP", "127.0.0.1").type("edtPort", "1").press("btnOK");
        EXPECT_EQ(clerk.desktop.takeMessage(), ServerUnreachable);
        address.type("edtPort", port).press("btnOK");

        // Cleared before the accepted address brings up the login dialog, which therefore starts
        // without an account set. Its handler is queued from inside this one for the same reason:
        // it has to be there when the dialog opens.
        clerk.setSetting(ini::ConnectionDefName, "");
        clerk.desktop.onDialog([&](Window &dialog) {
            logIn(dialog, "admin");
            EXPECT_EQ(clerk.desktop.takeMessage(), "未选择账套，请检查 ...");

            clerk.desktop.onDialog([](Window &device) { device.press("Button2").press("Button3"); });
            dialog.press("mnuDevice");
            EXPECT_TRUE(
                QGuiApplication::clipboard()->text().contains(QRegularExpression("^设备类型:.+设备标识:\\w{32}$")));

            // Image2 fetches the account sets from the server; the user name and password typed
            // before are still in place.
            dialog.press("Image2").press("btnLogin");
        });
    }));
    EXPECT_EQ(clerk.setting(ini::HostIP), "127.0.0.1");
    EXPECT_EQ(clerk.setting(ini::ConnectionDefName), "QUVEX");
}

TEST(StartUpRules, Clocks)
{
    const QDateTime now({2026, 3, 1}, {8, 0});
    // The difference has to stay below 360 seconds in either direction, and an invalid time never
    // agrees.
    EXPECT_TRUE(clocksAgree(now, now.addSecs(359)));
    EXPECT_FALSE(clocksAgree(now, now.addSecs(360)));
    EXPECT_FALSE(clocksAgree(now, now.addSecs(-360)));
    EXPECT_FALSE(clocksAgree(now, {}));

    EXPECT_EQ(clockText(now), "农历正月十三  2026-03-01 08:00:00");
    // For the year 2076 the lunar date is left out and the rest stays.
    EXPECT_EQ(clockText(now.addYears(50)), "2076-03-01 08:00:00");
}

TEST(StartUpRules, Scaling)
{
    // An empty setting works like "Auto": at 96 a screen of 1920 pixels goes up to 120 and one of
    // 1919 does not, while 192 is kept. The fixed settings ignore the screen: fs125 gives 96 *
    // 1.25 = 120.
    EXPECT_EQ(scaledPixelsPerInch("", 96, 1920), 120);
    EXPECT_EQ(scaledPixelsPerInch("Auto", 96, 1919), 96);
    EXPECT_EQ(scaledPixelsPerInch("Auto", 192, 3840), 192);
    EXPECT_EQ(scaledPixelsPerInch("fs100", 120, 1920), 96);
    EXPECT_EQ(scaledPixelsPerInch("fs125", 96, 1366), 120);
}

} // namespace
} // namespace quvex::test
