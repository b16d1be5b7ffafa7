/*
 * Runs the real program inside a test process, against a test server, and lets tests work its
 * windows by menu code. Constructing a Clerk registers the window modules, writes the workplace's
 * settings and signs in; restart() repeats only the sign-in, on a new data module and main window.
 * Windows opened by command pass through run(), and their guarded buttons are granted as they
 * open. Dialog handlers are queued on the desktop before the command that raises the dialog. The
 * free functions at the end build on this to visit a command's window, report error boxes and save
 * pictures.
 */
#include "tests/support/clerk.h"

#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "server/installation/workplace.h"
#include "shell/helpers/sql.h"
#include "shell/main/main_window.h"
#include "shell/menu/command_table.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "shell/session/status.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace quvex::test {
namespace {

constexpr QSize SmallestScreen(1366, 768);

// A local static is built on first use, so UsesModules objects at namespace scope in other source
// files can add to the list whatever order static initialisation takes. The shell's own windows
// are already in it.
std::vector<void (*)()> &moduleRegistrations()
{
    static std::vector<void (*)()> registrations{registerShellWindows};
    return registrations;
}

// Turns an unknown code into an exception, so callers can use the result without a null check.
const Command &commandOf(const QString &menuCode)
{
    const Command *command = findCommand(menuCode);
    if (!command)
        throw Error("There is no command " + menuCode);
    return *command;
}

/// Draws a dialog in the middle of the picture, under a title bar such as a desktop would give it.
void drawDialog(QPainter &painter, QWidget &dialog)
{
    constexpr int titleHeight = 28;
    // The frame is the dialog plus its title bar: a 400×300 dialog gets a 400×328 frame, and its
    // picture starts 28 pixels below the frame's top.
    QRect frame({}, dialog.size() + QSize(0, titleHeight));
    frame.moveCenter(QRect({}, SmallestScreen).center());
    painter.fillRect(QRect({}, SmallestScreen), QColor(0, 0, 0, 40));
    // One pixel larger on each side than the white fill that follows, which leaves a thin grey
    // border.
    painter.fillRect(frame.adjusted(-1, -1, 1, 1), Qt::gray);
    painter.fillRect(frame, Qt::white);
    painter.drawText(QRect(frame.left() + 10, frame.top(), frame.width(), titleHeight), Qt::AlignVCenter,
                     dialog.windowTitle());
    painter.drawPixmap(frame.left(), frame.top() + titleHeight, dialog.grab());
}

/// What scripts/screenshot runs: it exists only while QUVEX_SHOW names commands.
class ShowCommands : public testing::Test
{
    void TestBody() override
    {
        Clerk clerk;
        for (const QString &code : qEnvironmentVariable("QUVEX_SHOW").split(u' ', Qt::SkipEmptyParts))
            visit(clerk, code, [&](Window &window) { saveQueriedScreen(clerk, window, code); });
    }
};

// The initialiser does the work, registering the test before main() runs; the flag itself is never
// read. Without the variable, && stops before RegisterTest.
[[maybe_unused]] const bool showsCommands =
    qEnvironmentVariableIsSet("QUVEX_SHOW")
    && testing::RegisterTest("Screens", "Show", nullptr, nullptr, __FILE__, __LINE__, [] { return new ShowCommands; });

} // namespace

UsesModules::UsesModules(std::initializer_list<void (*)()> registrations)
{
    moduleRegistrations().insert(moduleRegistrations().end(), registrations);
}

Clerk::Clerk(Data data, const QString &userCode) : server(data)
{
    begin(userCode);
}

Clerk::Clerk(const QString &installation) : server(installation)
{
    begin("admin");
}

Clerk::Clerk(const TestServer::Running &running) : server(running)
{
    begin("admin");
}

void Clerk::begin(const QString &userCode)
{
    for (const auto registerWindows : moduleRegistrations())
        registerWindows();

    // A workplace without the programs, and so without the flow page.
    session().appPath = server.directory() + "/client/";
    // Port and key come from the server, which as a member is already constructed here. The file
    // has to be written before restart() starts the program.
    server::writeClientSettings(session().appPath, {.port = server.port(), .secureKey = server.secureKey()});
    restart(userCode);
}

// Ends the program while the server and the scripted desktop still exist, since members are
// destroyed only after this body.
Clerk::~Clerk()
{
    quit();
}

Window Clerk::open(const QString &menuCode)
{
    run(menuCode);
    Form *form = openedForm(commandOf(menuCode).formClass);
    if (!form)
        throw Error(menuCode + " opened no window. " + desktop.takeMessages().join(u' '));
    grantButtonsOf(form);
    return Window(form);
}

void Clerk::openDialog(const QString &menuCode, const Script &script)
{
    // Queued before run(), because a modal dialog holds up the command until it closes. Buttons
    // are granted before the script presses any.
    desktop.onDialog([this, script](Window &dialog) {
        grantButtonsOf(dialog.widget());
        script(dialog);
    });
    run(menuCode);
}

void Clerk::run(const QString &menuCode)
{
    runCommand(commandOf(menuCode).code);
    settle();
}

Window Clerk::openElsewhere(const QString &menuCode)
{
    const Command &command = commandOf(menuCode);
    Form *form = createForm(command.formClass);
    if (!form)
        throw Error(command.formClass + " is not registered");
    // Kept for quit() to delete. The list holds QPointers, so a form destroyed earlier leaves a
    // null there, which is harmless to delete.
    m_elsewhere << form;
    setTag(form, command.is(Command::Tagged) ? 1 : 0);
    form->resize(SmallestScreen);
    grantButtonsOf(form);
    return Window(form);
}

void Clerk::revokeButtons()
{
    // Without this, the next window opened would grant its buttons again.
    m_grantsButtons = false;
    sql("DELETE FROM SS_Action_Grant");
}

void Clerk::grantButtonsOf(const QWidget *window) const
{
    const auto *form = qobject_cast<const Form *>(window);
    if (!form || !m_grantsButtons)
        return;

    // Can be repeated for the same window: an action is listed only if absent, and granted only if
    // the group lacks it.
    SqlBatch batch;
    for (const Form::GuardedAction &action : form->guardedActions()) {
        batch.add(R"(
            IF NOT EXISTS (SELECT 1 FROM SS_Action_List WHERE FormName = :form AND ActionName = :action)
                INSERT INTO SS_Action_List (FormName, ActionName) VALUES (:form, :action);
            INSERT INTO SS_Action_Grant (GroupId, ActionId)
            SELECT :myGroupId, Id FROM SS_Action_List
            WHERE FormName = :form AND ActionName = :action
                AND Id NOT IN (SELECT ActionId FROM SS_Action_Grant WHERE GroupId = :myGroupId))",
                  {{"form", form->name()}, {"action", action.name}});
    }
    batch.run();
}

void Clerk::signInAs(const QString &userCode)
{
    // Two dialogs are foreseen, in order: the question whether to log in again, then the login
    // itself.
    desktop.expect("重新登录吗").onDialog([&](Window &dialog) { logIn(dialog, userCode); });
    run("SS_15");
}

void Clerk::restart(const QString &userCode)
{
    if (!restartWith([&](Window &dialog) { logIn(dialog, userCode); }))
        throw Error(userCode + " could not sign in. " + desktop.takeMessages().join(u' '));
}

bool Clerk::restartWith(const Script &atLogin)
{
    // The old program must be gone first, as both would share the one session. On the first start
    // there is nothing to end and this merely resets the state.
    quit();
    m_dataModule = std::make_unique<TDM>();
    m_window = std::make_unique<TFrm_Main>();
    desktop.onDialog(atLogin);
    if (!m_window->start())
        return false;
    m_window->resize(SmallestScreen);
    mainWindow();
    return true;
}

void Clerk::quit()
{
    // Windows go before the data module, the reverse of how restartWith() builds them. The
    // exchange empties the list before the first deletion.
    qDeleteAll(std::exchange(m_elsewhere, {}));
    settle();
    m_window.reset();
    m_dataModule.reset();
    setStatusText(ReadyText);
    // Every other session field falls back to its default; appPath survives, so the next start
    // finds the same workplace.
    session() = {.appPath = session().appPath};
}

void Clerk::setSetting(const QString &key, const QString &value)
{
    writeIniFile(key, value);
}

QString Clerk::setting(const QString &key) const
{
    return readIniFile(key);
}

Window Clerk::mainWindow() const
{
    return Window(m_window.get());
}

void Clerk::screenshot(const QString &path) const
{
    settle();
    settle(); // The first round's layouts ask for more.
    QPixmap picture = m_window->grab();
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        // Dialogs are children of those they were opened over; one without an owner is the topmost.
        QWidgetList dialogs = m_window->findChildren<QWidget *>();
        if (QWidget *top = QApplication::activeModalWidget(); top && !dialogs.contains(top))
            dialogs << top;
        for (QWidget *dialog : dialogs) {
            if (dialog->isWindow() && dialog->isModal() && dialog->isVisible())
                drawDialog(painter, *dialog);
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!picture.save(path))
        throw Error("Cannot write " + path);
}

void logIn(Window &dialog, const QString &userCode, const QString &password)
{
    dialog.type("edtUserCode", userCode).type("edtPassword", password).press("btnLogin");
}

void visit(Clerk &clerk, const QString &menuCode, const Clerk::Script &look)
{
    const auto lookAndClose = [&](Window &window) {
        if (look)
            look(window);
        window.close();
    };
    // A modal command would not return to open() until its dialog closed, so the look has to
    // happen in a dialog handler.
    if (commandOf(menuCode).is(Command::AsModal)) {
        clerk.openDialog(menuCode, lookAndClose);
    } else {
        Window window = clerk.open(menuCode);
        lookAndClose(window);
    }
    settle();

    // Takes boxes until one comes back with empty text. Failures are recorded without stopping, so
    // one visit can report several.
    for (Message box = clerk.desktop.takeBox(); !box.text.isEmpty(); box = clerk.desktop.takeBox()) {
        if (box.icon == MessageIcon::Error || box.caption.contains("错误"))
            ADD_FAILURE() << qPrintable(menuCode) << " showed an error: " << box.text.toStdString();
    }
}

void saveScreen(const Clerk &clerk, const QString &menuCode)
{
    const QString folder = qEnvironmentVariable("QUVEX_SCREENS");
    if (!folder.isEmpty())
        clerk.screenshot(folder + u'/' + menuCode + ".png");
}

void saveQueriedScreen(const Clerk &clerk, const Window &window, const QString &menuCode)
{
    // Checked before the buttons are pressed, so no query runs when no picture is wanted.
    if (!qEnvironmentVariableIsSet("QUVEX_SCREENS"))
        return;
    for (Button *button : window.widget()->findChildren<Button *>()) {
        // Spaces are removed from a copy of the label, so "查 询" matches as well as "查询".
        if (button->isVisible() && button->text().remove(u' ').startsWith("查询"))
            button->click();
    }
    saveScreen(clerk, menuCode);
}

} // namespace quvex::test
