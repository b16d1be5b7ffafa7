/*
 * Answers the remote file calls by passing them to the host's FileArea, which confines names to
 * its root. Names are URL-decoded first, through nameIn(). Downloads and uploads carry the whole
 * content in one message together with its MD5, and an upload is written only after its size and
 * digest agree. fileFunctions() ties the handlers to the names they are called by.
 */
#include "middleware/system/utils.h"
#include "platform/core/files.h"
#include "platform/core/memory_budget.h"
#include "platform/core/paths.h"
#include "server/host/remote_function.h"

#include <QFileInfo>

namespace quvex::server {

using namespace Qt::StringLiterals;

namespace {

constexpr int Done = 0;
// Also the answer of "Exists" for a name that is not there.
constexpr int NotDone = -1;

// Decodes before FileArea looks at the name, so the test against the root applies to the name that
// is really used: "a%20b.txt" is checked as "a b.txt".
QString nameIn(const Request &request, QAnyStringView parameter)
{
    return URLDecode(request.text(parameter));
}

rpc::Value fileDownload(const Request &request)
{
    const QString path = request.host.files.path(nameIn(request, "FileName"));
    const QFileInfo file(path);
    // A missing file or a folder gives an empty value. Only a name outside the root is an Error.
    if (!file.isFile())
        return {};
    // Charged before the file is read: a file of 10 MB counts as 20 MB.
    MemoryBudget::spend(2 * file.size()); // its content, and the reply's message
    const QByteArray content = readFile(path);
    return rpc::Record{{"FileStream", content}, {"FileMD5", MD5OfBytes(content)}};
}

rpc::Value fileUpload(const Request &request)
{
    const QString name = nameIn(request, "FileName");
    const QString path = request.host.files.path(nameIn(request, "FilePath") + '/' + name);
    // Tests the last part of the name. Folders in front of it are covered by path() above.
    if (!isBareFileName(ExtractFileName(name)))
        throw Error(QString("不允许的文件名：%1").arg(name));

    const QByteArray content = request["FileStream"].toBytes();
    const int limit = request.host.settings.uploadLimitMb;
    if (content.size() > limit * rpc::Megabyte)
        throw Error(QString("上传的文件不能超过 %1 MB").arg(limit));
    // The client's size and digest must both match what arrived. The digest is lowered first, so
    // its letter case does not matter. Up to this point nothing has been written, so a broken
    // upload leaves an existing file alone.
    if (content.size() != request["FileSize"].toLargeInt() || MD5OfBytes(content) != request.text("FileMD5").toLower())
        throw Error("上传的文件不完整，请重新上传 ...");
    writeFile(path, content);
    return Done;
}

rpc::Value fileMd5(const Request &request)
{
    // A missing file yields the digest of a default record instead of an Error.
    return request.host.files.info(nameIn(request, "FileName")).value_or(TRFFileInfo()).MD5;
}

rpc::Value getFileInfo(const Request &request)
{
    const std::optional<TRFFileInfo> info = request.host.files.info(nameIn(request, "FileName"));
    return info ? rpc::fromJson(info->ToJSON()) : rpc::Value();
}

rpc::Value listFiles(const Request &request)
{
    // The switches are all taken from the call, so the defaults in Listing have no effect here.
    const FileArea::Listing listing{.mask = request.text("FileMask"),
                                    .recursive = request["RecursiveSearch"].toBool(),
                                    .files = request["IncludeFiles"].toBool(),
                                    .directories = request["IncludeDirectories"].toBool()};
    rpc::Array entries;
    for (const TRFFileInfo &entry : request.host.files.list(nameIn(request, "FilePath"), listing))
        entries.push_back(rpc::fromJson(entry.ToJSON()));
    return entries;
}

bool operate(const FileArea &files, const QString &operation, const QString &source, const QString &destination)
{
    if (operation == "Delete")
        return files.remove(source);
    // Holds for folders as well as files.
    if (operation == "Exists")
        return QFileInfo::exists(files.path(source));
    if (operation == "CreateDir")
        return files.makeFolder(source);
    if (operation == "Copy")
        return files.copy(source, destination);
    // A bare new name keeps the file in its folder: "docs/a.txt" renamed to "b.txt" loses its last
    // 5 characters and becomes "docs/b.txt". This must be tested before the general case, which
    // would take "b.txt" as a name directly under the root.
    if (operation == "Rename" && isBareFileName(destination))
        return files.move(source, source.chopped(ExtractFileName(source).size()) + destination);
    if (operation == "Move" || operation == "Rename")
        return files.move(source, destination);
    throw Error(QString("不支持的文件操作：%1").arg(operation));
}

rpc::Value fileOperations(const Request &request)
{
    const bool done = operate(request.host.files, request.text("Operation"), nameIn(request, "SourceFileName"),
                              nameIn(request, "DestFileName"));
    // A failed operation is reported as a code. An unknown operation or a refused path is an Error
    // instead.
    return done ? Done : NotDone;
}

rpc::Value getUploadRootPath(const Request &request)
{
    return request.host.files.root();
}

} // namespace

std::span<const RemoteFunction> fileFunctions()
{
    // Static, as the span that is returned refers to it.
    static const RemoteFunction functions[] = {
        {"FileDownload"_L1, fileDownload},
        {"FileUpload"_L1, fileUpload},
        {"FileMD5"_L1, fileMd5},
        {"GetFileInfo"_L1, getFileInfo},
        {"ListFiles"_L1, listFiles},
        {"FileOperations"_L1, fileOperations},
        {"GetUploadRootPath"_L1, getUploadRootPath},
    };
    return functions;
}

} // namespace quvex::server
