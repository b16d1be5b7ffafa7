/*
 * Finds the program's folders and turns names from elsewhere into paths. pathUnder() builds a path
 * segment by segment and checks each one before going deeper; isBareFileName() applies the same
 * segment rule to a single name.
 */
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace quvex {

namespace {

// "." passes here, so both callers deal with it themselves.
bool isSafeSegment(const QString &segment)
{
    const auto forbidden = [](QChar c) { return c < u' ' || c == u':'; };
    return segment != u".." && std::ranges::none_of(segment, forbidden);
}

// The separator matters: "/data/files2" begins with "/data/files" but does not lie in it.
bool isWithin(const QString &root, const QString &path)
{
    return path == root || path.startsWith(root + u'/');
}

} // namespace

QString programDirectory()
{
    return QCoreApplication::applicationDirPath();
}

QString sharedDataDirectory()
{
    return QDir::cleanPath(programDirectory() + "/../share/quvex");
}

QString nativePath(const QString &path)
{
    return QDir::cleanPath(QString(path).replace(u'\\', u'/'));
}

std::optional<QString> pathUnder(const QString &root, const QString &relative)
{
    QString path = nativePath(root);
    // Links are resolved in the root too, since the targets compared with it below are resolved
    // paths.
    const QString realRoot = QFileInfo(path).canonicalFilePath();
    for (const QString &segment : QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        // ".." is refused even where it would stay inside, as in "a/../b".
        if (!isSafeSegment(segment))
            return std::nullopt;
        if (segment == u".")
            continue;
        path += u'/' + segment;
        // Each step is examined, so a link in the middle of the path is caught too. A dangling
        // link has an empty canonical path and is refused. Entries that do not exist yet pass, so
        // the path may name a new file.
        if (const QFileInfo entry(path); entry.isSymLink() && !isWithin(realRoot, entry.canonicalFilePath()))
            return std::nullopt;
    }
    return path;
}

bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && isSafeSegment(name) && !name.contains(u'/') && !name.contains(u'\\');
}

std::optional<QString> findIgnoringCase(const QString &directory, const QString &name)
{
    const QDir dir(nativePath(directory));
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return std::nullopt;
}

} // namespace quvex
