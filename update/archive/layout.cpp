/*
 * Turns the entry names of an archive into lists of folder and file names, and refuses the whole
 * archive at the first entry that cannot be placed. Each name is first split and checked on its
 * own, then every prefix of it is looked up among the places taken so far.
 */
#include "update/archive/layout.h"

#include "platform/core/paths.h"

#include <QHash>

namespace quvex {

namespace {

/// The names of a path that stays below its root, or nothing: no "..", no drive, no leading separator.
std::optional<QStringList> relativeNames(const QString &name)
{
    const QString path = QString(name).replace(u'\\', u'/');
    // This has to come before the split, which drops empty parts and would turn "/etc/passwd" into
    // the relative "etc/passwd".
    if (path.startsWith(u'/'))
        return std::nullopt;
    QStringList names;
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".")
            continue;
        if (!isBareFileName(segment))
            return std::nullopt;
        names << segment;
    }
    // Names such as "" and "./" leave nothing to place.
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

} // namespace

QString placeKey(const QStringList &names)
{
    return names.join(u'/').toCaseFolded();
}

QList<EntryPlace> archiveLayout(const QList<ZipHeader> &entries)
{
    // Holds folders that are only implied too: "a/b" takes "a" as a folder and "a/b" as a file.
    QHash<QString, bool> isFolderByKey;
    QList<EntryPlace> places;
    for (const ZipHeader &entry : entries) {
        if (entry.isSymbolicLink())
            throw ArchiveRefusal("不能安装符号链接：" + entry.name);
        const std::optional<QStringList> names = relativeNames(entry.name);
        if (!names)
            throw ArchiveRefusal("不安全的文件名：" + entry.name);

        // Every name on the way is a folder's; the last one is the entry's own.
        for (qsizetype length = 1; length <= names->size(); ++length) {
            // After "a/b", the entry "A/B/" passes at length 1, where both mean a folder, and is
            // refused at length 2, where a file is known.
            const bool isFolder = length < names->size() || entry.isFolder();
            const QString key = placeKey(names->first(length));
            const auto known = isFolderByKey.constFind(key);
            if (known == isFolderByKey.cend())
                isFolderByKey.insert(key, isFolder);
            else if (*known != isFolder)
                throw ArchiveRefusal("文件与文件夹同名：" + entry.name);
            else if (!isFolder)
                throw ArchiveRefusal("文件名重复（不区分大小写）：" + entry.name);
        }
        places << EntryPlace{*names, entry.isFolder()};
    }
    return places;
}

} // namespace quvex
