#pragma once

#include <QString>

#include <optional>

namespace quvex {

/// The folder of the running program, without a separator at its end.
QString programDirectory();

/// Where `database/` and `resources/` lie: `share/quvex` beside the programs' folder.
QString sharedDataDirectory();

/// A path composed with "\" or "/", as the file system wants it.
QString nativePath(const QString &path);

/// The file-system path of `relative` below `root`, or nothing when it would leave the root, by ".." or through a
/// symbolic link. Either separator may be used, and a leading one means the root. Every name that comes from outside
/// goes through here.
std::optional<QString> pathUnder(const QString &root, const QString &relative);

/// Whether this is the name of a file and nothing more: no folder, no drive, no control character.
bool isBareFileName(const QString &name);

/// The path of the entry of `directory` that has this name in any letter case; the exact spelling wins.
std::optional<QString> findIgnoringCase(const QString &directory, const QString &name);

} // namespace quvex
