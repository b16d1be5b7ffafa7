#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quvex::basedata {

/// Shows the photo at `path` and, unless `viewOnly`, lets the user choose another. The file that the user confirmed.
std::optional<QString> ShowEmployeePic(QWidget *owner, const QString &path, bool viewOnly);

} // namespace quvex::basedata
