/*
 * Reads, replaces and copies whole files, turning failures into Error with a text for the user.
 */
#include "platform/core/files.h"

#include "platform/core/errors.h"

#include <QDir>
#include <QDirIterator>
#include <QSaveFile>

namespace quvex {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString("无法读取文件 %1：%2").arg(path, file.errorString()));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content, FileAccess access)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The order matters: permissions are narrowed before any content is written, so a secret is
    // not exposed even in the temporary file. The target changes only at commit(); after an
    // earlier failure the temporary file is dropped.
    const bool written = file.open(QIODevice::WriteOnly)
                         && (access == FileAccess::Usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                         && file.write(content) == content.size() && file.commit();
    if (!written)
        throw Error(QString("无法写入文件 %1：%2").arg(path, file.errorString()));
}

void copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    // Without QDir::Hidden, dot files would be left out.
    for (QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() refuses to overwrite, so an existing target has to go first.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            throw Error(QString("无法复制文件 %1 到 %2").arg(file, target));
    }
}

} // namespace quvex
