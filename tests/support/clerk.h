#pragma once

#include "tests/support/test_server.h"
#include "tests/support/ui_driver.h"

namespace quvex {
class TDM;
class TFrm_Main;
} // namespace quvex

namespace quvex::test {

/// Names the modules whose windows a test program opens; once per program, at namespace scope:
///
///     const test::UsesModules modules{admin::registerWindows, sales::registerWindows};
struct UsesModules
{
    UsesModules(std::initializer_list<void (*)()> registrations);
};

/// A user signed in to the real main window, on a real server with a fresh installation of its own.
/// One at a time: like the program, it has the one session. See docs/testing.md.
///
///     Clerk clerk;
///     Window units = clerk.open("BS_05");
///     units.press("btnNew").type("edtUnit", "吨").press("btnSave");
///     EXPECT_EQ(clerk.value("SELECT COUNT(*) FROM BS_Unit_List WHERE Unit = '吨'"), "1");
class Clerk
{
public:
    using Script = std::function<void(Window &)>;

    /// Every user of the demo has the password `AdminPassword`.
    explicit Clerk(Data data = Data::Demo, const QString &userCode = "admin");
    /// The administrator, on a copy of the installation in that folder.
    explicit Clerk(const QString &installation);
    /// The administrator, at a workplace of a server that another process runs.
    explicit Clerk(const TestServer::Running &running);
    ~Clerk();

    TestServer server;
    ScriptedDesktop desktop;

    // Commands. The user's role is granted the guarded buttons of every window opened here.

    /// Chooses a menu command and returns its page or MDI child. Throws when none opens.
    Window open(const QString &menuCode);
    /// Chooses a command that opens a dialog; `script` works the dialog and ends it.
    void openDialog(const QString &menuCode, const Script &script);
    /// Chooses a command and expects nothing of it.
    void run(const QString &menuCode);
    /// One more window of a command, as a colleague would have open at another workplace: it keeps what it has read
    /// while the first one changes the books.
    Window openElsewhere(const QString &menuCode);

    /// Takes every guarded button from every role, and grants no more.
    void revokeButtons();

    // The program

    /// Logs in again in the running program, which closes its windows.
    void signInAs(const QString &userCode);
    /// Ends the program and starts it anew at the same workplace.
    void restart(const QString &userCode = "admin");
    /// The same, with `atLogin` working the login dialog. False when nobody signed in.
    bool restartWith(const Script &atLogin);
    /// Changes "QUVEX.ini" for the next start.
    void setSetting(const QString &key, const QString &value);
    QString setting(const QString &key) const;

    Window mainWindow() const;
    /// A picture of the main window at 1366×768, with the dialogs that are open over it.
    void screenshot(const QString &path) const;

    // The books, past the windows; see TestServer.

    QString sql(const QString &script) { return server.sql(script); }
    QString value(const QString &script) { return server.value(script); }

private:
    void begin(const QString &userCode);
    void quit();
    void grantButtonsOf(const QWidget *window) const;

    std::unique_ptr<TDM> m_dataModule;
    std::unique_ptr<TFrm_Main> m_window;
    QList<QPointer<QWidget>> m_elsewhere;
    bool m_grantsButtons = true;
};

/// Fills in the login dialog and presses its button.
void logIn(Window &dialog, const QString &userCode, const QString &password = AdminPassword);

/// Opens the window of a command, whichever its kind, lets `look` see it, and closes it. Boxes that merely inform
/// are passed over; any that reports an error fails the test.
void visit(Clerk &clerk, const QString &menuCode, const Clerk::Script &look = {});

/// Saves `menuCode`.png in the folder that the environment variable QUVEX_SCREENS names, if it names one.
void saveScreen(const Clerk &clerk, const QString &menuCode);
/// The same after pressing the window's query button, as most lists open empty.
void saveQueriedScreen(const Clerk &clerk, const Window &window, const QString &menuCode);

} // namespace quvex::test
