#pragma once

#include <QString>

class QWidget;

/// What any window may ask of the main window, without including it.
namespace quvex {

class Form;

enum class ShowType {
    UserSetting, ///< A page or an MDI child, as `Session::formShowType` says.
    MdiChild,
    Page,
    Modal,
};

/// Runs the menu command `code` ("OP_01") as a click does: grant check, use log, opening. Unknown codes are ignored.
void runCommand(const QString &code);

/// Opens the registered form class `className`, or brings its open instance forward. No grant is checked.
void ShowForm(const QString &className, ShowType showType);

/// The instance of `className` that a command has opened, or null.
Form *openedForm(const QString &className);

/// Gives the grids of `form` the employee's own layouts and, for an administrator, records its guarded controls in
/// the action catalogue. Forms opened by commands get it by themselves; call it for a window that you make.
void initActionOfForm(Form *form);

/// Applies the menu grants of the role `groupId` to the menus; with `initMenu`, shows and enables everything first.
void SetMainMenuStatus(qint64 groupId, bool initMenu);

/// The main window, as the parent of dialogs; null when there is none.
QWidget *mainWindow();

} // namespace quvex
