#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quvex::basedata {

/// A picture of a block and a round bar, with the letters that a formula has for their sizes.
QWidget *newSizeSketch();

/// Lets the user write the formula, over the sizes T, W and L, by which an area or a length is measured. Nothing comes
/// back when the dialog is closed without OK.
std::optional<QString> ShowSetArea(const QString &expression);

} // namespace quvex::basedata
