#pragma once

#include <QString>

#include <optional>

namespace quvex::basedata {

/// Lets the user write the formula, over the sizes T, W and L, by which an area or a length is measured. Nothing comes
/// back when the dialog is closed without OK.
std::optional<QString> ShowSetArea(const QString &expression);

} // namespace quvex::basedata
