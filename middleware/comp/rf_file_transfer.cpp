#include "middleware/comp/rf_file_transfer.h"

#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/rpc/codec.h"

#include <QScopeGuard>

namespace quvex {

QString TRFBaseComponent::AccessToken() const
{
    return connection().AccessToken();
}

int TRFBaseComponent::ResponseTimeout() const
{
    return connection().ResponseTimeout;
}

void TRFBaseComponent::Disconnect()
{
    if (Connection)
        Connection->Disconnect();
}

TRFConnection &TRFBaseComponent::connection() const
{
    if (!Connection)
        throw Error(QString("%1.Connection 未定义，可能未指定 Connection 属性").arg(objectName()));
    return *Connection;
}

qint64 TRFFileTransfer::UploadMaxFileSize() const
{
    return connection().UploadFileMaxSize();
}

/// Calls a function whose last parameter is the token, and throws what its reply reports. Null when there is no link.
rpc::Value TRFFileTransfer::call(const QString &function, rpc::Record parameters)
{
    if (!connection().EnsureConnected())
        return {};
    parameters.set("Token", AccessToken());
    rpc::Value reply = connection().Call(function, parameters, ResponseTimeout());
    checkReply(reply);
    return reply;
}

void TRFFileTransfer::checkReply(const rpc::Value &reply)
{
    if (reply.isBoolean())
        connection().HandleTokenExpired();
    if (reply.isException())
        throw Error(reply.toText());
}

bool TRFFileTransfer::readOperationReply(const rpc::Value &reply)
{
    checkReply(reply);
    return reply.toInt() >= 0;
}

/// Makes a call that need not be waited for. Where nobody waits, a failure has no caller to reach and goes to `done`.
bool TRFFileTransfer::transfer(const QString &function, rpc::Record parameters, const Reader &read,
                               const TTransferDoneEvent &done)
{
    const auto finish = [done](bool result, const QString &error = {}) {
        if (done)
            done(result, error);
        return result;
    };
    parameters.set("Token", AccessToken());
    if (Blocking)
        return finish(read(connection().Call(function, parameters, ResponseTimeout())));

    connection().CallAsync(function, parameters, this, [read, finish](const rpc::Value &reply) {
        bool result = false;
        try {
            result = read(reply);
        } catch (const Error &error) {
            finish(false, error.message());
            throw;
        }
        finish(result);
    });
    return false;
}

bool TRFFileTransfer::Download(const QString &remoteFileName, const QString &localFileName)
{
    Disconnect();
    const auto signOut = qScopeGuard([this] { Disconnect(); });
    if (!connection().EnsureConnected())
        return false;

    if (DownloadsPath.isEmpty())
        DownloadsPath = "Downloads";
    DownloadFileName =
        localFileName.isEmpty() ? nativePath(DownloadsPath + '/' + ExtractFileName(remoteFileName)) : localFileName;
    const auto store = [this, target = DownloadFileName](const rpc::Value &reply) {
        return storeDownload(reply, target);
    };
    return transfer("FileDownload", {{"FileName", URLEncode(remoteFileName)}}, store, OnDownloadDone);
}

bool TRFFileTransfer::storeDownload(const rpc::Value &reply, const QString &target)
{
    if (reply.isException())
        throwDatabaseError(*this, reply.toText());
    checkReply(reply);
    if (!reply.isRecord())
        return false;

    writeFile(nativePath(target), reply["FileStream"].toBytes());
    if (GetFileMD5(target) == reply["FileMD5"].toText())
        return true;
    QFile::remove(nativePath(target));
    return false;
}

bool TRFFileTransfer::Upload(const QString &localFileName, const QString &remotePath, const QString &remoteFileName)
{
    const qint64 size = GetFileSizeByName(localFileName);
    if (size < 0 || !connection().EnsureConnected())
        return false;
    if (size > UploadMaxFileSize())
        throw Error(QString("上传的文件不能超过 %1 MB").arg(UploadMaxFileSize() / rpc::Megabyte));

    const QByteArray content = readFile(nativePath(localFileName));
    const QString name = remoteFileName.isEmpty() ? ExtractFileName(localFileName) : remoteFileName;
    return transfer(
        "FileUpload",
        {{"FilePath", URLEncode(remotePath)},
         {"FileName", URLEncode(name)},
         {"FileMD5", MD5OfBytes(content)},
         {"FileStream", content},
         {"FileSize", size}},
        [this](const rpc::Value &reply) { return readOperationReply(reply); }, OnUploadDone);
}

QList<TRFFileInfo> TRFFileTransfer::ListFiles(const QString &remotePath, const QString &mask, bool recursive,
                                              bool includeFiles, bool includeDirectories)
{
    if (!connection().EnsureConnected())
        return {};
    const auto read = [this](const rpc::Value &reply) {
        checkReply(reply);
        m_files = TRFFileInfo::ListFromJSON(rpc::toJson(reply));
        return true;
    };
    const auto done = [this](bool listed, const QString &error) {
        if (OnListFileDone)
            OnListFileDone(listed ? m_files : QList<TRFFileInfo>(), error);
    };
    const rpc::Record parameters{{"FilePath", URLEncode(remotePath)},
                                 {"FileMask", mask},
                                 {"RecursiveSearch", recursive},
                                 {"IncludeFiles", includeFiles},
                                 {"IncludeDirectories", includeDirectories}};
    return transfer("ListFiles", parameters, read, done) ? m_files : QList<TRFFileInfo>();
}

QString TRFFileTransfer::FileMD5(const QString &remoteFileName)
{
    return call("FileMD5", {{"FileName", URLEncode(remoteFileName)}}).toText();
}

TRFFileInfo TRFFileTransfer::FileInfo(const QString &remoteFileName)
{
    const rpc::Value reply = call("GetFileInfo", {{"FileName", URLEncode(remoteFileName)}});
    return reply.isRecord() ? TRFFileInfo::FromJSON(rpc::toJson(reply)) : TRFFileInfo();
}

QString TRFFileTransfer::GetUploadRootPath()
{
    return call("GetUploadRootPath", {}).toText();
}

bool TRFFileTransfer::fileOperation(const QString &operation, const QString &source, const QString &destination)
{
    return connection().EnsureConnected()
           && readOperationReply(call("FileOperations", {{"Operation", operation},
                                                         {"SourceFileName", URLEncode(source)},
                                                         {"DestFileName", URLEncode(destination)}}));
}

bool TRFFileTransfer::Delete(const QString &remoteFileName)
{
    return fileOperation("Delete", remoteFileName);
}

bool TRFFileTransfer::FileExists(const QString &remoteFileName)
{
    return fileOperation("Exists", remoteFileName);
}

bool TRFFileTransfer::CreateDir(const QString &remotePath)
{
    return fileOperation("CreateDir", remotePath);
}

bool TRFFileTransfer::MoveFile(const QString &remoteFileName, const QString &newFileName)
{
    return fileOperation("Move", remoteFileName, newFileName);
}

bool TRFFileTransfer::CopyFile(const QString &remoteFileName, const QString &newFileName)
{
    return fileOperation("Copy", remoteFileName, newFileName);
}

bool TRFFileTransfer::RenameFile(const QString &remoteFileName, const QString &newFileName)
{
    return fileOperation("Rename", remoteFileName, newFileName);
}

} // namespace quvex
