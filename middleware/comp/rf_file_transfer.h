#pragma once

#include "middleware/comp/rf_connection.h"

#include <QPointer>

namespace quvex {

/// Base of the components that work through a TRFConnection.
class TRFBaseComponent : public TBaseComponent
{
public:
    using TBaseComponent::TBaseComponent;

    QPointer<TRFConnection> Connection;
    /// When false, the operations that have a "done" event return at once and report through it.
    bool Blocking = true;

    QString AccessToken() const;
    int ResponseTimeout() const;
    void Disconnect();

protected:
    /// Throws when no connection is set.
    TRFConnection &connection() const;
};

/// Moves files between this computer and the server's file area. Remote names are relative to that area; remote and
/// local names may be written with "\" or "/".
class TRFFileTransfer : public TRFBaseComponent
{
public:
    using TTransferDoneEvent = std::function<void(bool result, const QString &error)>;
    using TListFilesDoneEvent = std::function<void(const QList<TRFFileInfo> &files, const QString &error)>;

    using TRFBaseComponent::TRFBaseComponent;

    /// Where a download without a local name goes; "Downloads" when empty.
    QString DownloadsPath;
    /// The local file of the last download.
    QString DownloadFileName;
    TTransferDoneEvent OnDownloadDone;
    TTransferDoneEvent OnUploadDone;
    TListFilesDoneEvent OnListFileDone;

    /// In bytes.
    qint64 UploadMaxFileSize() const;
    /// The last listing.
    const QList<TRFFileInfo> &Files() const { return m_files; }

    /// False when the server has no such file or it arrived damaged. Leaves the connection signed out.
    bool Download(const QString &remoteFileName, const QString &localFileName = {});
    /// False when the local file is missing. Without a remote name the file keeps its own.
    bool Upload(const QString &localFileName, const QString &remotePath, const QString &remoteFileName = {});
    QList<TRFFileInfo> ListFiles(const QString &remotePath, const QString &mask = "*", bool recursive = false,
                                 bool includeFiles = true, bool includeDirectories = true);
    /// Empty for a missing file.
    QString FileMD5(const QString &remoteFileName);
    /// Its Size is -1 for a missing file.
    TRFFileInfo FileInfo(const QString &remoteFileName);
    QString GetUploadRootPath();

    bool Delete(const QString &remoteFileName);
    bool FileExists(const QString &remoteFileName);
    bool CreateDir(const QString &remotePath);
    bool MoveFile(const QString &remoteFileName, const QString &newFileName);
    bool CopyFile(const QString &remoteFileName, const QString &newFileName);
    /// A new name without a folder keeps the file in its own.
    bool RenameFile(const QString &remoteFileName, const QString &newFileName);

private:
    using Reader = std::function<bool(const rpc::Value &reply)>;

    rpc::Value call(const QString &function, rpc::Record parameters);
    bool transfer(const QString &function, rpc::Record parameters, const Reader &read, const TTransferDoneEvent &done);
    bool fileOperation(const QString &operation, const QString &source, const QString &destination = {});
    void checkReply(const rpc::Value &reply);
    bool readOperationReply(const rpc::Value &reply);
    bool storeDownload(const rpc::Value &reply, const QString &target);

    QList<TRFFileInfo> m_files;
};

} // namespace quvex
