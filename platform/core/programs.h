#pragma once

#include <QString>

// Program files and running programs, as an update needs to know them.

#define QUVEX_VERSION_SECTION ".quvex.version"

/// Put before the definition of a character array, it makes that text the version of the program's file.
#define QUVEX_VERSION_RESOURCE [[gnu::used, gnu::retain, gnu::section(QUVEX_VERSION_SECTION)]]

namespace quvex {

/// The version that a program file carries, read without running it; empty when it has none.
QString versionResourceOf(const QString &programFile);

/// Ends every other process whose program file has this name, in any folder and any letter case. Returns whether the
/// last of them could be ended; false when there is none.
bool KillProcessByName(const QString &name);

} // namespace quvex
