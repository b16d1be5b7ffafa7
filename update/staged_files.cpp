#include "update/staged_files.h"

#include "middleware/system/update_info.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "update/archive/zip_file.h"

#include <QDir>

#include <filesystem>

namespace quvex {

namespace {

constexpr char StagedSuffix[] = ".updating";
constexpr QFile::Permissions PlainFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Program = PlainFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

QString targetOf(const ZipHeader &entry, const QString &root)
{
    const std::optional<QString> path = pathUnder(root, entry.name);
    if (!path || QDir::isAbsolutePath(nativePath(entry.name)) || entry.isSymbolicLink())
        throw Error("不安全的文件名：" + entry.name);

    // An archive from another system may spell a name otherwise than the file that it replaces.
    const QFileInfo named(*path);
    const QFileInfo target(entry.isFolder() ? *path : findIgnoringCase(named.path(), named.fileName()).value_or(*path));
    if (target.exists() && target.isDir() != entry.isFolder())
        throw Error("无法覆盖 " + target.filePath());
    return target.filePath();
}

} // namespace

StagedFiles::~StagedFiles()
{
    for (const QString &target : m_targets)
        QFile::remove(target + StagedSuffix);
}

void StagedFiles::stage(const TEncryptedZipFile &archive)
{
    QList<std::pair<QString, QByteArray>> contents;
    for (const ZipHeader &entry : archive.entries())
        contents.emplace_back(targetOf(entry, m_root), archive.read(entry));

    for (qsizetype index = 0; const auto &[target, content] : contents) {
        const ZipHeader &entry = archive.entries()[index++];
        if (entry.isFolder()) {
            if (!QDir().mkpath(target))
                throw Error("无法创建文件夹 " + target);
            continue;
        }
        if (!m_targets.contains(target))
            m_targets << target;
        const QString staged = target + StagedSuffix;
        writeFile(staged, content);
        const bool executable = entry.isExecutable() || QFileInfo(target).isExecutable();
        if (!QFile::setPermissions(staged, executable ? Program : PlainFile))
            throw Error("无法设置文件权限 " + target);
    }
}

void StagedFiles::putInPlace(const QString &target) const
{
    // QFile would not rename over an existing file.
    std::error_code failure;
    std::filesystem::rename(QFile(target + StagedSuffix).filesystemFileName(), QFile(target).filesystemFileName(),
                            failure);
    if (failure)
        throw Error(QString("无法写入文件 %1：%2").arg(target, QString::fromStdString(failure.message())));
}

bool RenameToOld(const QString &file)
{
    const QString old = file + OldProgramSuffix;
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return false;
    return !QFileInfo::exists(file) || QFile::rename(file, old);
}

} // namespace quvex
