#pragma once

#include <QString>

namespace quvex {

/// Whether two names differ in case only, as Qt compares them without regard to case. Names are nearly always ASCII,
/// which is compared here without folding the case of every character, which takes many times as long.
bool sameName(QStringView name, QAnyStringView other);

/// The same text for two names that differ in case only.
QString foldedName(QStringView name);

} // namespace quvex
