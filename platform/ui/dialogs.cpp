#include "platform/ui/dialogs.h"

#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QScopeGuard>

namespace quvex {

QString chooseFileToOpen(const QString &filter, const QString &caption)
{
    return Desktop::current().chooseFile({FileRequest::Kind::Open, filter, {}, caption});
}

QString chooseFileToSave(const QString &filter, const QString &suggestedName, const QString &caption)
{
    return Desktop::current().chooseFile({FileRequest::Kind::Save, filter, suggestedName, caption});
}

bool openWithDesktop(const QString &pathOrUrl)
{
    // An address skips the existence check, which only makes sense for files.
    const bool isAddress = pathOrUrl.contains("://");
    if (!isAddress && !QFileInfo::exists(pathOrUrl)) {
        showWarning("找不到文件：\n" + QDir::toNativeSeparators(pathOrUrl));
        return false;
    }
    if (Desktop::current().open(pathOrUrl))
        return true;
    // A file that was just written is not lost because nothing here can show it: say where it is.
    if (isAddress)
        showWarning("无法打开 " + pathOrUrl + " ...");
    else
        showInfo("本机没有可以打开此文件的程序。文件已保存在：\n" + QDir::toNativeSeparators(pathOrUrl));
    return false;
}

bool ShowPanelAsDialog(QWidget *panel, const QString &caption)
{
    QWidget *home = panel->parentWidget();
    Form dialog(home, panel->objectName(), caption);
    // Declared after the dialog, so it runs first on every way out: the panel is back with its old
    // parent before the dialog is destroyed and deletes its children.
    const auto giveBack = qScopeGuard([&] {
        panel->hide();
        panel->setParent(home);
    });
    dialog.setContent(panel);
    panel->show();
    return dialog.showModal();
}

// Ends the nearest Form at or above `inside`; without one, nothing happens.
void endModal(QWidget *inside, bool accepted)
{
    QWidget *around = inside;
    while (around && !qobject_cast<Form *>(around))
        around = around->parentWidget();
    if (auto *form = static_cast<Form *>(around))
        accepted ? form->accept() : form->reject();
}

int execModal(QDialog &dialog)
{
    Desktop::current().runModal(dialog);
    return dialog.result();
}

} // namespace quvex
