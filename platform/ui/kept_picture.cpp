/*
 * Draws a box into a pixmap once and afterwards hands out the copy in QPixmapCache, as long as
 * size and position allow an exact copy.
 */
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

bool landsOnWholePixels(const QPainter &painter, QPoint topLeft)
{
    const QTransform &world = painter.worldTransform();
    // Types up to TxTranslate are no transformation or a mere shift; scaling, turning and shearing
    // rank above it.
    return painter.device() && isWhole(painter.device()->devicePixelRatioF()) && world.type() <= QTransform::TxTranslate
           && isWhole(world.dx() + topLeft.x()) && isWhole(world.dy() + topLeft.y());
}

QPixmap keptPicture(const QPainter &painter, QPoint topLeft, QSize size, const QString &key,
                    const std::function<void(QPainter &)> &paint)
{
    if (size.isEmpty() || size.width() * size.height() > LargestKeptArea || !landsOnWholePixels(painter, topLeft))
        return {};
    const qreal ratio = painter.device()->devicePixelRatioF();

    // Size and ratio are added here. Anything else that alters the drawing, such as colours, state
    // or font, must be in `key`.
    const QString keptAs = QString("%1 %2x%3@%4").arg(key).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(keptAs, &picture))
        return picture;
    // A box of 100 by 30 at ratio 2 gets 200 by 60 pixels, while `paint` goes on drawing in
    // logical units.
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
