/*
 * Puts an archive's files into a folder in two phases that can be undone. stage() finds a path for
 * each entry through locate(), reads the contents and writes them under free names beside their
 * targets; switchOver() then renames old files aside and new ones in. Both record their steps in
 * m_files and m_madeFolders, which rollBack() undoes in reverse if the destructor finds m_isDone
 * unset. stage() has to come first, since switchOver() works only on what it recorded.
 */
#include "update/staged_files.h"

#include "middleware/system/update_info.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "update/archive/layout.h"
#include "update/archive/zip_file.h"

#include <QDir>

#include <filesystem>

namespace quvex {

namespace {

constexpr char StagedSuffix[] = ".updating";
constexpr char ReplacedSuffix[] = ".replaced";
constexpr QFile::Permissions PlainFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Program = PlainFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

bool isThere(const QString &path)
{
    // exists() follows a link, so one that leads nowhere needs the second test: its name is taken
    // all the same.
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

/// In one step, also over an existing file, which QFile would not do.
bool rename(const QString &from, const QString &to, std::error_code &failure)
{
    std::filesystem::rename(QFile(from).filesystemFileName(), QFile(to).filesystemFileName(), failure);
    return !failure;
}

void move(const QString &from, const QString &to)
{
    if (std::error_code failure; !rename(from, to, failure))
        throw Error(QString("无法写入文件 %1：%2").arg(to, QString::fromStdString(failure.message())));
}

/// Where the client looks for what it clears away at its next check. An older one goes first.
bool keepAsOld(const QString &target, const QString &replaced)
{
    const QString old = target + OldProgramSuffix;
    std::error_code failure;
    return (!isThere(old) || QFile::remove(old)) && rename(replaced, old, failure);
}

} // namespace

StagedFiles::StagedFiles(const QString &root) : m_root(nativePath(root)) {}

StagedFiles::~StagedFiles()
{
    if (!m_isDone)
        rollBack();
}

QString StagedFiles::locate(const EntryPlace &place)
{
    QString path = m_root;
    // Each prefix is resolved once and remembered by its key, so entries in one folder share its
    // spelling even while it is still to be made.
    for (qsizetype length = 1; length <= place.names.size(); ++length) {
        const QString key = placeKey(place.names.first(length));
        if (const auto known = m_pathByKey.constFind(key); known != m_pathByKey.cend()) {
            path = *known;
            continue;
        }
        // An archive from another system may spell a name otherwise than the file or folder that it replaces.
        const QString &name = place.names[length - 1];
        path = findIgnoringCase(path, name).value_or(path + u'/' + name);
        m_pathByKey.insert(key, path);

        const bool isFolder = length < place.names.size() || place.isFolder;
        if (const QFileInfo found(path); found.exists() && found.isDir() != isFolder) {
            const QString format = isFolder ? "%1 是文件，不能用作文件夹" : "%1 是文件夹，不能用文件替换";
            throw ArchiveRefusal(format.arg(path.mid(m_root.size() + 1)));
        }
    }
    if (!pathUnder(m_root, path.mid(m_root.size())))
        throw ArchiveRefusal("不安全的文件名：" + place.names.join(u'/'));
    return path;
}

QString StagedFiles::freeName(const QString &path)
{
    QString name = path;
    // With a.txt.updating taken, this tries a.txt.updating1, then a.txt.updating2. The chosen name
    // is claimed before any file has it.
    for (int number = 1; isThere(name) || m_taken.contains(name.toCaseFolded()); ++number)
        name = path + QString::number(number);
    m_taken.insert(name.toCaseFolded());
    return name;
}

void StagedFiles::makeFolder(const QString &folder)
{
    QStringList missing;
    // Climbs to the nearest folder that exists, so parents come first in the list. Only folders
    // made here are recorded, and rollBack() leaves the others alone.
    for (QString path = folder; !QFileInfo(path).exists(); path = QFileInfo(path).path())
        missing.prepend(path);
    for (const QString &path : missing) {
        if (!QDir().mkdir(path))
            throw Error("无法创建文件夹 " + path);
        m_madeFolders << path;
    }
}

void StagedFiles::stage(const TEncryptedZipFile &archive)
{
    struct Content
    {
        QString path;
        QByteArray bytes;
        bool isFolder = false;
        bool isExecutable = false;
    };

    // Nothing is written before every entry has been read through and has a place.
    const QList<EntryPlace> layout = archiveLayout(archive.entries());
    QList<Content> contents;
    for (qsizetype index = 0; index < layout.size(); ++index) {
        const ZipHeader &entry = archive.entries()[index];
        const QString path = locate(layout[index]);
        // All targets are claimed before the loop below picks its first temporary name, which
        // therefore cannot be that of a later entry.
        m_taken.insert(path.toCaseFolded());
        // A file that replaces an executable one becomes executable too, even if the archive does
        // not mark it so.
        contents << Content{.path = path,
                            .bytes = entry.isFolder() ? QByteArray() : archive.read(entry),
                            .isFolder = entry.isFolder(),
                            .isExecutable = entry.isExecutable() || QFileInfo(path).isExecutable()};
    }

    for (const Content &content : contents) {
        if (content.isFolder) {
            makeFolder(content.path);
            continue;
        }
        makeFolder(QFileInfo(content.path).path());
        // Recorded before it is written, so that rollBack() also removes a half-written file.
        m_files << File{.target = content.path, .staged = freeName(content.path + StagedSuffix)};
        writeFile(m_files.last().staged, content.bytes);
        if (!QFile::setPermissions(m_files.last().staged, content.isExecutable ? Program : PlainFile))
            throw Error("无法设置文件权限 " + content.path);
    }
}

QStringList StagedFiles::targets() const
{
    QStringList targets;
    for (const File &file : m_files)
        targets << file.target;
    return targets;
}

void StagedFiles::switchOver(const std::function<void(const QString &target)> &beforeEach,
                             const std::function<bool(const QString &target)> &keepsOld)
{
    for (File &file : m_files) {
        // May throw: this file has not been moved yet, and the destructor puts back those before
        // it.
        beforeEach(file.target);
        if (isThere(file.target)) {
            const QString aside = freeName(file.target + ReplacedSuffix);
            move(file.target, aside);
            // Set only after the move, so a path here means that the old file lies there.
            file.replaced = aside;
        }
        move(file.staged, file.target);
        file.isSwitched = true;
    }
    // From here on the destructor undoes nothing; trouble with the old files below does not take
    // back the new ones.
    m_isDone = true;

    for (const File &file : m_files) {
        if (file.replaced.isEmpty())
            continue;
        // An old file that cannot take its ".old" name is deleted like one that is not wanted.
        if (!keepsOld(file.target) || !keepAsOld(file.target, file.replaced))
            QFile::remove(file.replaced);
    }
}

void StagedFiles::rollBack()
{
    // A failure is passed over, so that the remaining files are still put back. The new file has
    // to go before the old one returns to its name.
    for (auto file = m_files.crbegin(); file != m_files.crend(); ++file) {
        std::error_code failure;
        if (file->isSwitched)
            QFile::remove(file->target);
        if (!file->replaced.isEmpty())
            rename(file->replaced, file->target, failure);
        QFile::remove(file->staged);
    }
    // Deepest first, since rmdir() removes only empty folders.
    for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
        QDir().rmdir(*folder);
}

} // namespace quvex
