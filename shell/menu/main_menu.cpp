/*
 * Builds the menu bar from the command table and then narrows it to what a role may use. The
 * constructor files each action under its code in m_items, and the later steps reach the actions
 * through that map. applyGrants() only takes visibility or use away and never gives it back, so a
 * change of role needs showAndEnableAll() before it.
 */
#include "shell/menu/main_menu.h"

#include "shell/helpers/sql.h"
#include "shell/menu/command_table.h"
#include "shell/session/settings.h"

namespace quvex {

MainMenu::MainMenu(const std::function<void(const QString &)> &run, QWidget *parent) : QMenuBar(parent)
{
    setObjectName("dxBarManager1Bar1");
    setWindowTitle("系统主菜单");

    // Holds the menus made so far. A parent is found here only because the table lists each menu
    // before its entries.
    QHash<QString, QMenu *> menus;
    for (const Command &command : commandTable()) {
        QMenu *parentMenu = menus.value(command.parent);
        if (command.is(Command::NewGroup))
            parentMenu->addSeparator();

        QAction *action = nullptr;
        if (command.isMenu()) {
            menus[command.code] = parentMenu ? parentMenu->addMenu(command.caption) : addMenu(command.caption);
            action = menus[command.code]->menuAction();
        } else {
            action = parentMenu->addAction(command.caption, this, [run, code = command.code] { run(code); });
        }
        action->setObjectName(command.code);
        m_items.insert(command.code, action);
    }
}

void MainMenu::showAndEnableAll()
{
    for (QAction *action : std::as_const(m_items)) {
        action->setVisible(true);
        action->setEnabled(true);
    }
}

void MainMenu::applyGrants(qint64 groupId, const QString &hideMenu)
{
    for (const DataRow &ungranted : query(R"(
        SELECT MenuCode, IsActive FROM SS_Menu_List M
        WHERE NOT EXISTS (SELECT 1 FROM SS_Menu_Grant G WHERE G.MenuId = M.Id AND G.GroupId = :groupId))",
                                          {{"groupId", groupId}})) {
        // Codes that the table does not know have no item to change. Menus are left to collapse(),
        // and free commands need no grant.
        const Command *command = findCommand(ungranted.text("MenuCode"));
        if (!command || command->isMenu() || command->is(Command::Free))
            continue;
        // An ungranted command that is also inactive is hidden whatever hideMenu says. An active
        // one stays usable unless hideMenu has one of the two values tested here.
        if (hideMenu == UngrantedHidden || !ungranted.flag("IsActive"))
            item(command->code)->setVisible(false);
        else if (hideMenu == UngrantedDisabled)
            item(command->code)->setEnabled(false);
    }

    if (hideMenu != UngrantedHidden && hideMenu != UngrantedDisabled)
        return;
    // Backwards, so that a nested menu is settled before the menu that holds it.
    for (auto command = commandTable().rbegin(); command != commandTable().rend(); ++command) {
        if (command->isMenu())
            collapse(command->code, hideMenu == UngrantedHidden);
    }
}

void MainMenu::collapse(const QString &menuCode, bool hide)
{
    // An entry counts only if it is both visible and enabled, so a menu whose one nested menu has
    // just been disabled is disabled as well.
    const bool hasUsableEntry = std::ranges::any_of(commandTable(), [&](const Command &entry) {
        return entry.parent == menuCode && item(entry.code)->isVisible() && item(entry.code)->isEnabled();
    });
    if (hasUsableEntry)
        return;
    if (hide)
        item(menuCode)->setVisible(false);
    else
        item(menuCode)->setEnabled(false);
}

} // namespace quvex
