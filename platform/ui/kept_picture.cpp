#include "platform/ui/kept_picture.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace quvex {

namespace {

/// A field or a button is kept; the frame of a grid, which is mostly empty, is not.
constexpr int LargestKeptArea = 64 * 1024;

bool isWhole(qreal value)
{
    return value == std::floor(value);
}

} // namespace

QPixmap keptPicture(const QPainter &painter, QPoint topLeft, QSize size, const QString &key,
                    const std::function<void(QPainter &)> &paint)
{
    const QTransform &world = painter.worldTransform();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    if (size.isEmpty() || size.width() * size.height() > LargestKeptArea || !isWhole(ratio)
        || world.type() > QTransform::TxTranslate || !isWhole(world.dx() + topLeft.x())
        || !isWhole(world.dy() + topLeft.y()))
        return {};

    const QString keptAs = QString("%1 %2x%3@%4").arg(key).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(keptAs, &picture))
        return picture;
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter drawing(&picture);
    drawing.setFont(painter.font());
    paint(drawing);
    drawing.end();
    QPixmapCache::insert(keptAs, picture);
    return picture;
}

} // namespace quvex
