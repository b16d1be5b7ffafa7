// Grows by itself with the command table: the window of every command is opened on the demo data.

#include "shell/entry/modules.h"
#include "shell/menu/command_table.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "tests/commands_with_windows.h"
#include "tests/support/clerk.h"

#include <gtest/gtest.h>

namespace quvex::test {
namespace {

// Built at namespace scope, so registerModules is handed over before main() starts the tests that
// look commands up.
const UsesModules modules{registerModules};

class EveryWindow : public testing::TestWithParam<std::string>
{
};

TEST_P(EveryWindow, OpensDockedAndAsMdiChild)
{
    const QString code = QString::fromStdString(GetParam());
    Clerk clerk;
    visit(clerk, code, [&](Window &window) {
        // The table lists the class with a T before the object name: a window named FrmX has to
        // stand there as TFrmX.
        EXPECT_EQ("T" + window.widget()->objectName(), findCommand(code)->formClass);
        saveQueriedScreen(clerk, window, code);
        const QSize screenAt125 = clerk.mainWindow().widget()->size() / 1.25;
        // A main window of 1920x1080 shrinks to 1536x864 at 125 % scaling. A window of its own may
        // then need 824 in height, a docked one 734.
        const QSize room = screenAt125 - QSize(0, window.widget()->isWindow() ? 40 : 130);
        EXPECT_LE(window.widget()->minimumSizeHint().width(), room.width()) << "too wide for a small screen";
        EXPECT_LE(window.widget()->minimumSizeHint().height(), room.height()) << "too high for a small screen";
    });

    // Set only after the first visit, which ran with the session's initial show type; the same
    // clerk now opens the command a second time.
    session().formShowType = ShowAsMdiChild;
    visit(clerk, code);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryWindow, testing::ValuesIn(commandsWithWindows()),
                         [](const auto &command) { return command.param; });

/// The demo as the release whose tables are step 1 made it, once the server has brought it along.
TEST(FirstStepDemo, OpensEveryWindow)
{
    Clerk clerk(Data::FirstStepDemo);
    for (const std::string &code : commandsWithWindows()) {
        // One test loops over all windows, so a failure inside visit() would not tell which
        // command it belongs to without this trace.
        SCOPED_TRACE(code);
        visit(clerk, QString::fromStdString(code));
    }
}

TEST(Demo, GrantsEveryGuardedButtonFromTheStart)
{
    Clerk clerk;
    // Counts the actions that group 1 has not been granted.
    EXPECT_EQ(clerk.value(R"(
        SELECT COUNT(*) FROM SS_Action_List WHERE Id NOT IN (SELECT ActionId FROM SS_Action_Grant WHERE GroupId = 1))"),
              "0");

    // An administrator's visit catalogues whatever the demo lacks.
    const QString lastKnown = clerk.value("SELECT ISNULL(MAX(Id), 0) FROM SS_Action_List");
    // The highest Id was taken before these visits, so rows above it are those that the visits
    // added; ISNULL gives 0 for an empty table, which keeps the later comparison valid.
    for (const std::string &code : commandsWithWindows())
        visit(clerk, QString::fromStdString(code));

    // Collects one ready INSERT for each added button, so the failure message can be pasted into
    // the script it names.
    QString missing;
    for (const QStringList &button : clerk.server.rows(
             "SELECT FormName, FormDesc, ActionName, ActionDesc FROM SS_Action_List WHERE Id > " + lastKnown))
        missing += "INSERT INTO @Buttons VALUES ('" + button.join("', '") + "');\n";
    EXPECT_TRUE(missing.isEmpty()) << "Add to database/demo/90_guarded_buttons.sql:\n" << missing.toStdString();
}

} // namespace
} // namespace quvex::test
