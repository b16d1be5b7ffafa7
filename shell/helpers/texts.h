#pragma once

#include <QString>

namespace quvex {

/// The part at `index`, counted from 0; empty parts count. Empty for a blank text and beyond the last part.
QString SplitPart(const QString &text, int index, QChar separator = ';');
/// Whether an item of the ";"-separated list is exactly this number.
bool ListContainsInt(const QString &list, qint64 number);
/// Whether two ";"-separated lists share an item.
bool ListsIntersect(const QString &first, const QString &second);
/// 36 characters, upper case, without braces.
QString NewGuidText();
/// A folder of this run of the program that only its user can enter, removed when the program ends. Ends in a
/// separator.
QString TempFolderPath();
/// The standard value of a steel's element: "0.35", "≤0.03" or "0.28-0.4".
bool IsToleranceText(const QString &text);

} // namespace quvex
