#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>

namespace quvex {

/// A skin is a handful of colours for the program's one style.
struct Skin
{
    QString name;  ///< As the ini file stores it; empty for "no skin".
    QColor accent; ///< Selection, focus, icons, the default button.
    QColor window; ///< Behind forms.
    QColor band;   ///< Tool bars, grid headers and footers.
    QColor line;   ///< Frames and separators.

    /// The accent thinned with white: 0 is white, 1 the accent. For hover and selected rows.
    QColor tint(double strength) const;
};

/// The six skins, the default first.
const QList<Skin> &skins();
const Skin &currentSkin();

/// Call once after creating the QApplication: style, font, Chinese standard buttons and the default skin.
void installLook();
/// An empty or unknown name gives the plain grey look.
void applySkin(const QString &name);

/// A small picture of a window in that skin.
QPixmap skinPreview(const QString &name, QSize size);

/// Text colours with a meaning, the same in every skin.
namespace colors {
inline constexpr QColor alert{0xd0, 0x2b, 0x2b};
inline constexpr QColor note{0x1d, 0x5f, 0xc2};
inline constexpr QColor success{0x1e, 0x84, 0x49};
inline constexpr QColor muted{0x6b, 0x72, 0x80};
inline constexpr QColor currentRow{0x1f, 0x29, 0x37}; ///< The frame of a grid's current row.
} // namespace colors

} // namespace quvex
