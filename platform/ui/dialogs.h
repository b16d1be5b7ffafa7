#pragma once

#include "platform/ui/messages.h"

#include <QStringList>

class QDialog;

namespace quvex {

/// File dialogs. A filter reads "Excel电子表格(*.xlsx)|*.xlsx", further pairs following after "|".
/// The result is empty when the user cancels.
QString chooseFileToOpen(const QString &filter, const QString &caption = {});
QString chooseFileToSave(const QString &filter, const QString &suggestedName = {}, const QString &caption = {});

/// Opens a file or a web address with the program that the desktop has for it. Without one, says where the file is.
bool openWithDesktop(const QString &pathOrUrl);

/// Shows a panel of a window (see `Form::panel`) as a modal dialog, then hides it and gives it back.
/// True when it was ended with OK (`Form::okButton`, `endModal`).
bool ShowPanelAsDialog(QWidget *panel, const QString &caption);

/// Ends the modal dialog that shows `inside`, be it a form or a panel.
void endModal(QWidget *inside, bool accepted);

/// Use in place of `QDialog::exec` for Qt's own dialogs, so that tests can drive them. Returns the dialog's result.
int execModal(QDialog &dialog);

} // namespace quvex
