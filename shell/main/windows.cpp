/*
 * Passes requests from other windows on to the main window: commands to its own runCommand,
 * openings to the workspace, grants to the menu. Only openedForm and mainWindow may be called
 * while there is no main window; the others use the instance directly.
 */
#include "shell/main/windows.h"

#include "shell/main/main_window.h"
#include "shell/main/workspace.h"
#include "shell/menu/main_menu.h"
#include "shell/session/session.h"

namespace quvex {

void runCommand(const QString &code)
{
    TFrm_Main::instance()->runCommand(code);
}

void ShowForm(const QString &className, ShowType showType)
{
    TFrm_Main::instance()->workspace().open(className, showType);
}

Form *openedForm(const QString &className)
{
    return TFrm_Main::instance() ? TFrm_Main::instance()->workspace().form(className) : nullptr;
}

void SetMainMenuStatus(qint64 groupId, bool initMenu)
{
    MainMenu &menu = TFrm_Main::instance()->mainMenu();
    if (initMenu)
        menu.showAndEnableAll();
    menu.applyGrants(groupId, session().hideMenu);
}

QWidget *mainWindow()
{
    return TFrm_Main::instance();
}

} // namespace quvex
