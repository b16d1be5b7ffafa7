/*
 * Builds the main window and carries the program from sign-in to its end. start applies the stored
 * settings, shows the login and then prepares menu, favourites, files and lookups for the user.
 * Menu items and favourites hand their code to runCommand, which finds the command; run checks the
 * right to it and opens a form or calls a handler. The window reports its end through the signal
 * ended, whether it is left by command or closed.
 */
#include "shell/main/main_window.h"

#include "middleware/comp/rf_connection.h"
#include "platform/core/os.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/icons.h"
#include "platform/ui/skin.h"
#include "shell/about/about.h"
#include "shell/about/artwork.h"
#include "shell/about/version.h"
#include "shell/login/login.h"
#include "shell/login/sign_in.h"
#include "shell/main/flow_page.h"
#include "shell/main/new_version.h"
#include "shell/main/page_control.h"
#include "shell/main/presence.h"
#include "shell/main/status_bar.h"
#include "shell/main/workspace.h"
#include "shell/menu/command_table.h"
#include "shell/menu/favourites.h"
#include "shell/menu/main_menu.h"
#include "shell/session/data_module.h"
#include "shell/session/lookups.h"
#include "shell/session/rights.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"
#include "shell/session/status.h"
#include "shell/settings/properties_by_user.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QToolBar>

namespace quvex {
namespace {

// Set by the constructor and cleared by the destructor, so instance() gives null outside the
// window's lifetime.
TFrm_Main *Frm_Main = nullptr;

// Modal wins when a command bears both marks; one with neither leaves the choice to the user's
// setting.
ShowType showTypeOf(const Command &command)
{
    if (command.is(Command::AsModal))
        return ShowType::Modal;
    return command.is(Command::AsPage) ? ShowType::Page : ShowType::UserSetting;
}

void reloadBaseData()
{
    const Busy busy("正在更新基础数据 ...");
    reloadLookups();
}

void synchroniseReports()
{
    {
        // The inner block ends the busy state before the message waits for the user.
        const Busy busy("正在同步报表文件 ...");
        synchroniseOrgFiles(true);
    }
    showInfo("报表文件已同步成功！", "警告");
}

void openCalculator()
{
    if (!startCalculator())
        showInfo("本机未安装计算器程序 ...");
}

} // namespace

void registerShellWindows()
{
    registerForm<TFrm_Properties_By_User>("TFrm_Properties_By_User");
    registerForm<TFrmAbout>("TFrmAbout");
    registerForm<TFrm_Version>("TFrm_Version");
}

TFrm_Main::TFrm_Main()
    : m_menu(new MainMenu([this](const QString &code) { runCommand(code); })), m_favourites(addToolBar("常用菜单")),
      m_workspace(new Workspace), m_statusBar(new StatusBar)
{
    Frm_Main = this;
    // Lends the forms the shell's check of rights; the destructor takes it back. The overload has
    // to be named because AllowAction has more than one.
    setRightsCheck(qOverload<const QString &, const QString &, bool>(&AllowAction));

    setObjectName("Frm_Main");
    setWindowTitle("QUVEX管理系统");
    QGuiApplication::setWindowIcon(programIcon());
    setMenuBar(m_menu);
    setCentralWidget(m_workspace);
    setStatusBar(m_statusBar);
    // F5 signs in again, as run maps this code to signInAgain; it does not refresh data.
    m_menu->item("SS_15")->setShortcut(Qt::Key_F5);
    const auto key = [this](const QKeySequence &sequence, auto handler) {
        auto *shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, [handler] { guarded(handler); });
    };
    key(Qt::CTRL | Qt::Key_Tab, [this] { m_workspace->switchForms(1); });
    // With Shift held, Qt usually reports the Tab key as Backtab, so the step backwards is bound
    // under both names.
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, [this] { m_workspace->switchForms(-1); });
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, [this] { m_workspace->switchForms(-1); });
    key(Qt::CTRL | Qt::Key_F4, [this] { m_workspace->closeFormInFront(); });

    m_favourites->setObjectName("BarByCust");
    m_favourites->setMovable(false);
    m_favourites->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_favourites->setIconSize({16, 16});
    // Keeps the bar out of the window's own context menu of toolbars; addBarByCust alone decides
    // whether it shows.
    m_favourites->toggleViewAction()->setVisible(false);
    m_favourites->hide();
    new Presence(this);

    // Without the browser there is no such page, which is why event tests the pointer.
    if (FlowPage::isAvailable()) {
        m_flowPage = new FlowPage;
        m_workspace->pages()->addFixedPage(m_flowPage, "整体流程");
    }
}

TFrm_Main::~TFrm_Main()
{
    // Cleared first, because event may still be called while the workspace and its pages are being
    // destroyed.
    m_flowPage = nullptr;
    delete m_workspace; // its forms may still want the status bar
    setRightsCheck({});
    Frm_Main = nullptr;
}

TFrm_Main *TFrm_Main::instance()
{
    return Frm_Main;
}

bool TFrm_Main::start()
{
    applySettings();
    if (!signIn())
        return false;
    // An error in here skips the remaining preparations but does not undo the sign-in, so the
    // program still starts.
    guarded([this] { prepareForUser(); });
    return true;
}

void TFrm_Main::applySettings()
{
    CheckNewVersion(true);
    session().skinName = readIniFile(ini::SkinName);
    applySkin(session().skinName);

    TRFConnection &connection = DM().RFConnection();
    connection.SetUserAgent(u'v' + versions());
    connection.ConnectionDefName = readIniFile(ini::ConnectionDefName, DefaultAccountSet);
    connection.ServerAddr = readIniFile(ini::HostIP);
    // The login reads the address and the account set anew but not the port, so the stored port
    // gets into the connection here.
    connection.ServerPort = readIniFile(ini::Port);
}

bool TFrm_Main::signIn()
{
    // At the start the window is not shown yet, so the login stands without an owner; later it
    // belongs to the window.
    if (!showLogin(isVisible() ? this : nullptr))
        return false;
    setWindowTitle("QUVEX管理系统 v" + versions() + "【正式版】");
    m_statusBar->showSession();
    return true;
}

void TFrm_Main::prepareForUser()
{
    session().formShowType = readIniFile(ini::FormShowType);
    session().hideMenu = readIniFile(ini::HideMenu);
    addBarByCust();
    writeLoginRecord();
    m_menu->applyGrants(session().groupId, session().hideMenu);
    // These two items are set after the grants, so that what is decided here has the last word on
    // them.
    m_menu->item("HP_05")->setVisible(session().isBuiltInAdmin());
    m_menu->item("BS_32")->setVisible(false);
    synchroniseOrgFiles(false);
    reloadLookups();
}

void TFrm_Main::addBarByCust()
{
    // A deleted action leaves its toolbar by itself, so the bar is empty, separators included, and
    // can be filled again.
    qDeleteAll(m_favourites->actions());
    for (const Favourite &favourite : loadFavourites()) {
        // A stored favourite may name a code that no command has; it is passed over.
        if (!findCommand(favourite.code))
            continue;
        // Testing the bar rather than the position in the list avoids a stray separator after a
        // skipped favourite: three shown favourites get two separators.
        if (!m_favourites->actions().isEmpty())
            m_favourites->addSeparator();
        m_favourites->addAction(iconForCaption(favourite.name), favourite.name, this,
                                [this, code = favourite.code] { runCommand(code); });
    }
    m_favourites->setVisible(!m_favourites->actions().isEmpty());
}

void TFrm_Main::runCommand(const QString &code)
{
    const Command *command = findCommand(code);
    // An unknown or empty code and a mere submenu are ignored without a message.
    if (command && !command->isMenu())
        guarded([&] { run(*command); });
}

void TFrm_Main::run(const Command &command)
{
    if (!command.is(Command::Free) && !AllowOperate(command.code))
        return;

    if (!command.formClass.isEmpty())
        return m_workspace->open(command.formClass, showTypeOf(command), command.is(Command::Tagged) ? 1 : 0);

    // A command that is neither a menu nor has a form class needs an entry here.
    const QHash<QString, Handler> ownCommands{
        {"SS_15", [this] { signInAgain(); }},
        {"SS_16", [this] { exit(); }},
        {"HP_01", [] { openWithDesktop(serverUrl()); }},
        {"HP_03", [this] { refreshAndCheck(); }},
        {"HP_04", synchroniseReports},
        {"HP_07", [] { openWithDesktop(session().appPath + "log.txt"); }},
        {"HP_08", openCalculator},
    };
    ownCommands[command.code]();
}

void TFrm_Main::CheckNewVersion(bool SilentMode)
{
    offerNewVersion(session().appPath + "QUVEX" + ProgramSuffix, serverUrl(), SilentMode);
}

void TFrm_Main::refreshAndCheck()
{
    reloadBaseData();
    CheckNewVersion(false);
}

void TFrm_Main::signInAgain()
{
    // The forms are closed only after a yes, and one that refuses to close stops the whole step,
    // leaving the present user signed in.
    if (!confirm("请检查数据是否保存。重新登录吗？") || !m_workspace->closeAllForms())
        return;
    // The forms are gone by now, so giving up the login ends the program.
    if (!signIn())
        end();
}

void TFrm_Main::exit()
{
    if (!confirm("确定退出当前系统吗？请选择 ...") || !m_workspace->closeAllForms())
        return;
    DM().RFConnection().Disconnect();
    end();
}

void TFrm_Main::end()
{
    // Hiding does not go through closeEvent, which would ask the user once more.
    hide();
    emit ended();
}

void TFrm_Main::closeEvent(QCloseEvent *event)
{
    // A window that holds what has not been saved asks about it, and may keep the program open.
    event->setAccepted(confirm("您确定退出[QUVEX]系统吗？请选择 ...") && m_workspace->closeAllForms());
    if (event->isAccepted())
        emit ended();
}

bool TFrm_Main::event(QEvent *event)
{
    // Each request restarts the page's timer, so dragging the window's border leads to a single
    // reload once it rests.
    if (m_flowPage && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Resize))
        m_flowPage->reloadSoon();
    return QMainWindow::event(event);
}

} // namespace quvex
