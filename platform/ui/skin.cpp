/*
 * Holds the colour schemes and puts one of them into effect for the whole application. The chosen
 * skin is kept as a pointer to a static object, from which the palette is derived; Style reads the
 * same skin through currentSkin() each time it paints. Changing the skin therefore means setting
 * the pointer, replacing the palettes and repainting all widgets. installLook() does the one-time
 * setup and ends by applying a skin.
 */
#include "platform/ui/skin.h"

#include "platform/ui/style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>

namespace quvex {

namespace {

const QColor textColor(0x1f, 0x29, 0x37);
// Null until the first applySkin(). It points into static data, so it never dangles.
const Skin *applied = nullptr;

const Skin &skinNamed(const QString &name)
{
    // The fallback is not in skins(), so a list of choices made from there does not offer it.
    static const Skin plain{"", 0x0067c0, 0xf3f3f3, 0xe9e9e9, 0xcfcfcf};
    for (const Skin &skin : skins()) {
        if (skin.name.compare(name, Qt::CaseInsensitive) == 0)
            return skin;
    }
    return plain;
}

QPalette paletteOf(const Skin &skin)
{
    // The constructor goes by position: window text, button, light, dark, mid, text, bright text,
    // base, window.
    QPalette palette(textColor, Qt::white, Qt::white, skin.line.darker(125), skin.line, textColor, Qt::white, Qt::white,
                     skin.window);
    palette.setColor(QPalette::Midlight, skin.band);
    palette.setColor(QPalette::AlternateBase, skin.tint(0.035));
    palette.setColor(QPalette::Highlight, skin.tint(0.2));
    palette.setColor(QPalette::HighlightedText, textColor);
    palette.setColor(QPalette::Link, skin.accent);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9c, 0xa3, 0xaf));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, textColor);
    // A bill that is only being looked at has all its editors disabled, and must still be easy to read.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x4b, 0x55, 0x63));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colors::muted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa3, 0xaa, 0xb5));
    // Disabled editors take on the colour of the form behind them.
    palette.setColor(QPalette::Disabled, QPalette::Base, skin.window);
    return palette;
}

} // namespace

QColor Skin::tint(double strength) const
{
    // Moves each channel from white towards the accent. With accent 0x2563b8 and strength 0.2, red
    // 37 becomes 255 - 218 * 0.2 = 211.4, so 211; the result is (211, 224, 241). Strengths must
    // lie between 0 and 1 to stay within the range of a channel.
    const auto mix = [strength](int channel) { return qRound(255 + (channel - 255) * strength); };
    return {mix(accent.red()), mix(accent.green()), mix(accent.blue())};
}

const QList<Skin> &skins()
{
    // The first entry is the default, as currentSkin() falls back on it. The list must not change
    // at run time, because `applied` points into it.
    static const QList<Skin> all = {
        {"Office2007Blue", 0x2563b8, 0xf4f7fb, 0xe6edf7, 0xc9d4e3},
        {"Caramel", 0x9a5b23, 0xfaf6f0, 0xf1e7d9, 0xdccdb8},
        {"TheAsphaltWorld", 0x4b5a6b, 0xf4f5f6, 0xe6e8eb, 0xcbd0d6},
        {"Xmas2008Blue", 0x0b7f9e, 0xf2f9fb, 0xdff0f5, 0xbfd9e2},
        {"WhitePrint", 0x4c4fa3, 0xfaf9f6, 0xecebf2, 0xd2d1de},
        {"Valentine", 0xbe3f73, 0xfdf5f8, 0xf8e5ec, 0xe6c8d4},
    };
    return all;
}

const Skin &currentSkin()
{
    return applied ? *applied : skins().first();
}

void installLook()
{
    // A second call finds the style in place and changes nothing, so a skin chosen meanwhile
    // survives.
    if (qobject_cast<Style *>(QApplication::style()))
        return;
    QApplication::setStyle(new Style);

    QFont font;
    font.setFamilies({"Noto Sans CJK SC", "Microsoft YaHei UI", "PingFang SC"});
    font.setPixelSize(13);
    font.setKerning(false); // or "12-21 11:30" loses its blank, and digits no longer stand under each other
    QApplication::setFont(font);

    auto *chinese = new QTranslator(qApp);
    // If Qt's translation is not installed, its standard buttons keep their English texts.
    if (chinese->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(chinese);

    // Before any applySkin() this names the first skin of the list.
    applySkin(currentSkin().name);
}

void applySkin(const QString &name)
{
    applied = &skinNamed(name);
    const QPalette palette = paletteOf(*applied);
    QApplication::setPalette(palette);
    // Tool tips have a palette of their own, which the application's does not replace.
    QToolTip::setPalette(palette);
    // Much of the painting takes colours straight from the skin and not from the palette, so every
    // widget has to be redrawn.
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

QPixmap skinPreview(const QString &name, QSize size)
{
    const Skin &skin = skinNamed(name);
    // The pixmap is sized in device pixels and painted in logical ones: 160 by 100 at a ratio of 2
    // makes 320 by 200 pixels.
    QPixmap picture(size * qApp->devicePixelRatio());
    picture.setDevicePixelRatio(qApp->devicePixelRatio());
    picture.fill(skin.window);

    // Drawn on a sheet of 160 by 100.
    QPainter painter(&picture);
    painter.scale(size.width() / 160.0, size.height() / 100.0);
    painter.fillRect(0, 0, 160, 14, skin.accent);
    painter.fillRect(8, 20, 144, 16, skin.band);
    // Buttons 22 wide with gaps of 4 start at 12, 38, 64 and 90; the first stands for a default
    // button.
    for (int button = 0; button < 4; ++button)
        painter.fillRect(12 + 26 * button, 24, 22, 8, button == 0 ? skin.accent : Qt::white);
    painter.fillRect(8, 42, 144, 50, Qt::white);
    painter.fillRect(8, 42, 144, 10, skin.band);
    painter.fillRect(8, 62, 144, 10, skin.tint(0.2));
    // A pen of width 0 stays one pixel wide whatever the scale.
    painter.setPen(QPen(skin.line, 0));
    for (int y = 52; y < 92; y += 10)
        painter.drawLine(8, y, 152, y);
    painter.drawRect(8, 42, 144, 50);
    // Slightly less than 160 by 100, so that the right and bottom edges fall inside the picture.
    painter.drawRect(QRectF(0, 0, 159.4, 99.4));
    return picture;
}

} // namespace quvex
