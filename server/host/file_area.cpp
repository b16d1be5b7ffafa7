/*
 * Maps the names that clients use to paths below one root, and lists, describes, removes, moves
 * and copies files there. Names go through resolve(), which keeps them under the root and finds
 * existing entries whatever their letter case. path() turns a refusal into an Error, while
 * publicFile() answers with nothing.
 */
#include "server/host/file_area.h"

#include "middleware/system/utils.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QRegularExpression>

namespace quvex::server {

namespace {

// "*.*" stands for every file, even one without a dot such as "README", which the wildcard match
// alone would miss.
bool matchesMask(const QString &name, const QString &mask)
{
    return mask.isEmpty() || mask == "*.*" || QDir::match(mask.split(';'), name);
}

} // namespace

std::optional<QString> FileArea::resolve(const QString &name) const
{
    const std::optional<QString> asWritten = pathUnder(m_root, name);
    if (!asWritten || QFileInfo::exists(*asWritten))
        return asWritten;

    // Nothing exists under the exact spelling, so each segment is replaced by an entry that
    // differs only in case. A segment without one stays as written, which lets new files be named:
    // "Docs/New.txt" becomes "docs/New.txt" if there is a folder "docs".
    QString path = m_root;
    for (const QString &segment : asWritten->sliced(m_root.size()).split('/', Qt::SkipEmptyParts))
        path = findIgnoringCase(path, segment).value_or(path + '/' + segment);
    // The path was put together anew, so it is tested against the root once more.
    return pathUnder(m_root, path.sliced(m_root.size()));
}

QString FileArea::path(const QString &name) const
{
    if (const std::optional<QString> path = resolve(name))
        return *path;
    throw Error(QString("不允许的文件路径：%1").arg(name));
}

std::optional<QString> FileArea::publicFile(const QString &name) const
{
    static const QRegularExpression published(
        R"(^/(update\.ini(\.sig)?|[^/]+\.zip|update/.+|Org\d+/(reports|imgs/status|layout)/.+)$)",
        QRegularExpression::CaseInsensitiveOption);
    const std::optional<QString> path = resolve(name);
    // The pattern is applied to the resolved path below the root, not to the name as asked for.
    // "/Org12/reports/a.txt" passes and "/Org12/a.txt" does not.
    if (path && published.match(path->sliced(m_root.size())).hasMatch() && QFileInfo(*path).isFile())
        return path;
    return {};
}

TRFFileInfo FileArea::describe(const QFileInfo &entry) const
{
    // The full name is relative to the root and uses backslashes: with the root "/srv/files", the
    // file "/srv/files/docs/a.txt" becomes "docs\a.txt". The digest needs the file's whole
    // content, so long listings are costly.
    return {.Name = entry.fileName(),
            .Size = entry.isDir() ? 0 : entry.size(),
            .IsDirectory = entry.isDir(),
            .FullName = entry.filePath().mid(m_root.size() + 1).replace('/', '\\'),
            .CreationTime = entry.birthTime(),
            .LastWriteTime = entry.lastModified(),
            .LastAccessTime = entry.lastRead(),
            .MD5 = entry.isDir() ? QString() : GetFileMD5(entry.filePath())};
}

QList<TRFFileInfo> FileArea::list(const QString &folder, const Listing &listing) const
{
    QList<TRFFileInfo> entries;
    const QDir::Filters kinds = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QFileInfo &entry : QDir(path(folder)).entryInfoList(kinds, QDir::Name)) {
        // The mask applies to files only. A recursive listing also enters folders that are not
        // listed themselves, so matching files deep down are found. Symbolic links are skipped,
        // which keeps the recursion from going in circles.
        if (entry.isDir() ? listing.directories : listing.files && matchesMask(entry.fileName(), listing.mask))
            entries << describe(entry);
        if (entry.isDir() && listing.recursive)
            entries << list(folder + '/' + entry.fileName(), listing);
    }
    return entries;
}

std::optional<TRFFileInfo> FileArea::info(const QString &name) const
{
    const QFileInfo entry(path(name));
    return entry.exists() ? std::optional(describe(entry)) : std::nullopt;
}

bool FileArea::remove(const QString &name) const
{
    const QString entry = path(name);
    // The root itself cannot be removed, and rmdir() refuses a folder that still has content.
    return entry != m_root && (QFileInfo(entry).isDir() ? QDir().rmdir(entry) : QFile::remove(entry));
}

bool FileArea::makeFolder(const QString &name) const
{
    return QDir().mkpath(path(name));
}

/// The path of `newName` with its folder made; nothing when `source` cannot go there.
std::optional<QString> FileArea::prepareTarget(const QString &source, const QString &newName) const
{
    const QString target = path(newName);
    // The folder is made last, so a missing source leaves no empty folder behind.
    if (source != m_root && QFileInfo::exists(source) && QDir().mkpath(QFileInfo(target).path()))
        return target;
    return {};
}

bool FileArea::move(const QString &name, const QString &newName) const
{
    const auto target = prepareTarget(path(name), newName);
    return target && QFile::rename(path(name), *target);
}

bool FileArea::copy(const QString &name, const QString &newName) const
{
    const auto target = prepareTarget(path(name), newName);
    return target && QFile::copy(path(name), *target);
}

} // namespace quvex::server
