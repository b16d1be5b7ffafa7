/*
 * Moves the scan of a certificate between the user's disk and the server, and keeps the
 * certificate's FileName in step with it. Names pass through pictureName before a file is
 * uploaded, fetched or deleted. The row is changed only after the server has done its part, so a
 * failed transfer leaves it as it was.
 */
#include "delivery/certificates/mill_files.h"

#include "delivery/certificates/certificate_store.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "shell/helpers/texts.h"
#include "shell/session/remote_files.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"

#include <QFileInfo>

namespace quvex::delivery {

namespace {

constexpr qint64 LargestFile = 2 * 1024 * 1024;
const QString Folder = "imgs\\certificate";
const QStringList Extensions = {"jpg", "jpeg", "png", "bmp", "gif"};

// The name must have no folder in it and must end in a listed extension, in capitals or not:
// "C100.JPG" passes, "C100.pdf" does not.
QString pictureName(const QString &name)
{
    if (!isBareFileName(name) || !Extensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
        refuseWithWarning("原厂文件只能是图片（" + Extensions.join("、") + "），请检查 ...", nullptr, "提示");
    return name;
}

QString onServer(const QString &name)
{
    return session().orgFolder(Folder) + '\\' + name;
}

/// A transfer fails by its result, or by an error of the server.
bool succeeds(const std::function<bool()> &transfer)
{
    try {
        return transfer();
    } catch (const Error &) {
        // The error becomes a plain false, so the callers handle both kinds of failure in one
        // place.
        return false;
    }
}

} // namespace

QString chooseMillFile()
{
    // Gives the filter "*.jpg;*.jpeg;*.png;*.bmp;*.gif", from the same list that pictureName
    // checks.
    return chooseFileToOpen("图片文件|*." + Extensions.join(";*."));
}

void attachMillFile(const DataRow &certificate, const QString &path)
{
    const QFileInfo file(path);
    // The scan is named after the certificate and takes only its extension from the chosen file:
    // scan.png for C100 becomes C100.png.
    const QString name = pictureName(certificate.text("BillNo") + '.' + file.suffix());
    // A file of exactly 2,097,152 bytes is still accepted.
    if (file.size() > LargestFile)
        refuseWithWarning("图片大小不能大于2MB，请压缩！", nullptr, "提示");
    if (!succeeds([&] { return fileUpload(path, Folder, name); }))
        refuseWithError("图片上传失败，请联系管理员！", nullptr, "提示");
    changeCertificate(certificate.id(), {{"FileName", name}});
}

QString fetchMillFile(const DataRow &certificate)
{
    const QString name = pictureName(certificate.text("FileName"));
    const QString copy = TempFolderPath() + name;
    return succeeds([&] { return RemoteFiles().Download(onServer(name), copy); }) ? copy : QString();
}

bool removeMillFile(const DataRow &certificate)
{
    // The file goes before its name. In the other order, a failed deletion would leave a file that
    // no certificate points to.
    if (!RemoteFiles().Delete(onServer(pictureName(certificate.text("FileName")))))
        return false;
    changeCertificate(certificate.id(), {{"FileName", {}}});
    return true;
}

} // namespace quvex::delivery
