/*
 * Supplies the program icon and the banner, falling back on the built-in drawing when the banner
 * has no picture.
 */
#include "shell/about/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must stand outside any namespace.
static QString picturePath(const QString &name)
{
    // Resources linked from a static library must be registered before their paths resolve;
    // repeating the call does no harm.
    Q_INIT_RESOURCE(shell_pictures);
    return ":/shell/pictures/" + name;
}

namespace quvex {

QIcon programIcon()
{
    return QIcon(picturePath("logo.svg"));
}

Banner::Banner(const QPixmap &picture) : m_picture(picture)
{
    setFixedSize(470, 168);
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Rendering the SVG at each paint fits it to the widget's current size.
    if (m_picture.isNull())
        QSvgRenderer(picturePath("banner.svg")).render(&painter, rect());
    else
        painter.drawPixmap(rect(), m_picture);
}

} // namespace quvex
