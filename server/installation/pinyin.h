#pragma once

#include <QString>

namespace quvex::server {

/// The capital with which the pronunciation of the text's first character begins: "X" for "销售". A character that
/// is not among the 3,755 common Chinese ones stands for itself.
QString pinyinInitial(const QString &text);

} // namespace quvex::server
