#pragma once

#include <QIcon>
#include <QStringList>

namespace quvex {

/// One of our line icons, drawn at any size in the colours of the skin. icons.cpp lists them.
QIcon icon(const QString &name);

/// The icon for the verb or subject of a caption ("保 存(&S)", "客户信息"); null when none fits.
/// Buttons and menu items take it by themselves.
QIcon iconForCaption(const QString &caption);

} // namespace quvex
