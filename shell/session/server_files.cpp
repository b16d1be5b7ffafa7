#include "shell/session/server_files.h"

#include "middleware/system/file_transfer_client.h"
#include "middleware/system/utils.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "shell/session/remote_files.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QUrl>

namespace quvex {
namespace {

/// An entry of a server folder, and where its copy belongs.
struct Copy
{
    TRFFileInfo remote;
    QString local;

    bool isCurrent() const { return QFileInfo(local).isFile() && GetFileMD5(local) == remote.MD5; }
};

QString localFolder(const QString &path)
{
    return QDir::cleanPath(nativePath(session().appPath + path));
}

/// Entries whose names would lead out of the folder are left out.
QList<Copy> listCopies(const QString &path, bool recursive)
{
    const QString folder = localFolder(path);
    QList<Copy> copies;
    for (const TRFFileInfo &entry : RemoteFiles().ListFiles(path, "*", recursive)) {
        const QString local = localFolder(entry.FullName);
        if (local.startsWith(folder + u'/') && pathUnder(session().appPath, entry.FullName))
            copies << Copy{entry, local};
    }
    return copies;
}

void createFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw Error("Cannot Create " + folder);
}

void removeUnlisted(const QString &folder, const QList<Copy> &copies)
{
    QHash<QString, bool> isFolderByPath;
    for (const Copy &copy : copies)
        isFolderByPath.insert(copy.local, copy.remote.IsDirectory);

    QFileInfoList entries;
    for (QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
         walk.hasNext();)
        entries.prepend(walk.nextFileInfo()); // so that a folder comes after what it holds

    for (const QFileInfo &entry : entries) {
        if (isFolderByPath.value(entry.filePath(), !entry.isDir()) == entry.isDir())
            continue;
        if (entry.isDir())
            QDir().rmdir(entry.filePath());
        else
            QFile::remove(entry.filePath());
    }
}

/// Plain HTTP can be changed on the way, so what arrives is taken only when it has the digest of the listing, which
/// came over the signed-in connection; the copy stays as it was otherwise. False for a file so refused.
bool downloadOverHttp(TFileTransferClient &client, const Copy &copy)
{
    createFolder(QFileInfo(copy.local).path());
    QString fetched = copy.local + ".download"; // The client makes it a free name.
    const auto discard = qScopeGuard([&] {
        QFile::remove(fetched);
        QFile::remove(fetched + ".parts");
    });
    client.DownloadFile(serverUrl() + "/downloads/" + QUrl::toPercentEncoding(nativePath(copy.remote.FullName), "/"),
                        fetched);
    if (GetFileMD5(fetched) != copy.remote.MD5)
        return false;
    // A file that cannot be replaced now gets another try at the next synchronisation.
    if (!QFile::exists(copy.local) || QFile::remove(copy.local))
        QFile::rename(fetched, copy.local);
    return true;
}

void refuse(const QStringList &changed)
{
    if (!changed.isEmpty())
        throw Error("下列文件下载后与服务器上的不一致，可能在传输中被改动，未予采用，仍用原有的文件：\n"
                    + changed.join(u'\n'));
}

/// What GetFile2 does, but for the files that it refused, which it returns.
QStringList synchronise(const QString &path, bool checkFile)
{
    const QList<Copy> copies = listCopies(path, true);
    if (checkFile) {
        createFolder(localFolder(path));
        removeUnlisted(localFolder(path), copies);
    }

    TFileTransferClient client;
    QStringList changed;
    for (const Copy &copy : copies) {
        if (copy.remote.IsDirectory)
            createFolder(copy.local);
        else if (!copy.isCurrent() && !downloadOverHttp(client, copy))
            changed << copy.remote.FullName;
    }
    return changed;
}

void downloadRemotely(const Copy &copy)
{
    if (copy.remote.IsDirectory) {
        createFolder(copy.local);
    } else if (!copy.isCurrent()) {
        createFolder(QFileInfo(copy.local).path());
        RemoteFiles().Download(copy.remote.FullName, copy.local);
    }
}

} // namespace

void GetFile2(const QString &path, bool checkFile)
{
    refuse(synchronise(path, checkFile));
}

void GetFile(const QString &path)
{
    for (const Copy &copy : listCopies(path, true))
        downloadRemotely(copy);
}

void filesDownload(const QString &path, const QStringList &fileNames)
{
    for (const Copy &copy : listCopies(session().orgFolder(path), false)) {
        if (!copy.remote.IsDirectory && fileNames.contains(copy.remote.Name))
            downloadRemotely(copy);
    }
}

void fileDownload(const QString &path, const QString &fileName)
{
    filesDownload(path, {fileName});
}

bool fileUpload(const QString &fileName, const QString &path, const QString &newFileName)
{
    return RemoteFiles().Upload(fileName, session().orgFolder(path), newFileName);
}

bool fileDelete(const QString &path, const QString &fileName)
{
    const QString file = path + u'\\' + fileName;
    if (!isBareFileName(fileName) || !RemoteFiles().Delete(session().orgFolder(file)))
        return false;
    QFile::remove(session().localOrgPath(file));
    return true;
}

void copyOrgFiles(qint64 toOrgId, const QString &path, const QString &mask)
{
    Session other;
    other.orgId = toOrgId;
    const QString from = session().orgFolder(path);
    RemoteFiles files;
    for (const TRFFileInfo &file : files.ListFiles(from, mask, true, true, false)) {
        if (!files.CopyFile(file.FullName, other.orgFolder(path) + file.FullName.mid(from.size())))
            throw Error("无法复制文件：" + file.FullName);
    }
}

void synchroniseOrgFiles(bool checkFile)
{
    QStringList changed = synchronise(session().orgFolder("reports"), checkFile);
    changed += synchronise(session().orgFolder("imgs\\status"), checkFile);
    changed += synchronise(session().orgFolder("layout"), false);
    refuse(changed);
}

} // namespace quvex
