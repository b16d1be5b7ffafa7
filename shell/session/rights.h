#pragma once

#include <QString>

class QObject;

namespace quvex {

/// Whether the signed-in role may use a guarded control (one whose caption ends in "*") of `form`; both are known by
/// their object names. A refusal is shown unless `showMessage` is false.
bool AllowAction(const QObject *control, const QObject *form, bool showMessage = true);
bool AllowAction(const QString &controlName, const QString &formName, bool showMessage = true);

/// Whether the signed-in role may use the menu command `menuCode`. Shows the refusal, logs the use either way, and
/// for an administrator brings the command's catalogue row up to date.
bool AllowOperate(const QString &menuCode);

/// Writes every command into the menu catalogue.
void UpdateMainMenu();

} // namespace quvex
