/*
 * Stores scanned pictures and PDF files in one server folder, under the number of the bill they
 * belong to. upload() returns the stored name, which the caller keeps and later hands to
 * download() or open(). Names pass through checkedName() in both directions.
 */
#include "shell/dialogs/scan_folder.h"

#include "platform/core/paths.h"
#include "platform/ui/form.h"
#include "shell/helpers/texts.h"
#include "shell/session/remote_files.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"

namespace quvex {

namespace {

// Returns its own argument, so the reference lasts no longer than the string passed in. A name
// that fails is refused, and the caller does not go on.
const QString &checkedName(const QString &fileName)
{
    static const QStringList extensions{"jpg", "jpeg", "png", "bmp", "tif", "tiff", "pdf"};
    if (!isBareFileName(fileName) || !extensions.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive))
        refuseWithWarning("文件【" + fileName + "】不是图片或PDF文件，请检查 ...", nullptr, "提示");
    return fileName;
}

} // namespace

QString ScanFolder::upload(const QString &localFile, const QString &billNo) const
{
    // Bill "A-1" with "scan.v2.PDF" gives "A-1.PDF": suffix() takes what follows the last dot. The
    // joined name is checked, so the bill number has to fit a bare file name as well.
    const QString fileName = billNo + '.' + QFileInfo(localFile).suffix();
    return fileUpload(localFile, m_folder, checkedName(fileName)) ? fileName : QString();
}

bool ScanFolder::askAndUpload(QWidget *owner, const Captions &captions, const QString &billNo,
                              const std::function<void(const QString &)> &record) const
{
    Form dialog(owner, "pnlConfirm", captions.dialog);
    Edit *edtPath = dialog.edit("edtPath", "文件地址")->readOnly()->chars(48);
    // The handlers capture locals by reference, which holds because showModal() runs before this
    // function returns.
    Button *btnConfirm = dialog.okButton("btnConfirm", captions.confirm, [&] {
        const QString fileName = upload(edtPath->text(), billNo);
        if (fileName.isEmpty())
            refuseWithWarning("文件上传失败，请检查 ...", nullptr, "提示");
        // Reached after a successful upload, so no name is recorded for a file that was not
        // stored.
        record(fileName);
    });
    Button *btnFile = dialog.button("btnFile", "...", [&] {
        const QString path = chooseFileToOpen(QString(PictureFilter) + "|PDF格式 (*.pdf)|*.pdf");
        if (path.isEmpty())
            return;
        edtPath->setValue(path);
        // The button starts disabled, so confirming needs a chosen path.
        btnConfirm->setEnabled(true);
        btnConfirm->setFocus();
    });
    Button *btnCancel = dialog.cancelButton("btnCancel", "取 消(&X)"); // Alt+C confirms here
    dialog.setContent(
        Column{Row{Grow{edtPath}, btnFile->hint("请选择签收图片")}, Row{Stretch{}, btnConfirm->disabled(), btnCancel}});
    btnFile->setFocus();
    return dialog.showModal();
}

QString ScanFolder::download(const QString &fileName) const
{
    // Comes first because remotePath() checks the name, which the next line joins to the temporary
    // folder unchecked.
    const QString remote = remotePath(fileName);
    const QString local = TempFolderPath() + fileName;
    return RemoteFiles().Download(remote, local) ? local : QString();
}

bool ScanFolder::open(const QString &fileName) const
{
    const QString local = download(fileName);
    return !local.isEmpty() && openWithDesktop(local);
}

QString ScanFolder::remotePath(const QString &fileName) const
{
    return session().orgFolder(m_folder) + '\\' + checkedName(fileName);
}

} // namespace quvex
