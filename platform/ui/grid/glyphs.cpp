/*
 * Paints the small signs of a grid straight onto the caller's painter. The line drawings share
 * Stroke, which moves the origin to the middle of the box, so their coordinates are offsets from
 * there. Check boxes go through a kept picture where there is one, and rule() fills a rectangle
 * without a Stroke.
 */
#include "platform/ui/grid/glyphs.h"

#include "platform/ui/kept_picture.h"
#include "platform/ui/skin.h"

namespace quvex::glyphs {

namespace {
/// Draws smooth lines around the middle of a box for as long as it lives.
class Stroke
{
public:
    Stroke(QPainter &painter, const QRectF &box, const QColor &color, qreal width) : m_painter(painter)
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // A whole-number origin keeps the half-unit coordinates of the shapes at the same offset
        // in every box.
        painter.translate(box.center().toPoint());
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Also undoes the rotation, brush and pen that a caller sets after construction, so the Stroke
    // must be a named local that outlives the drawing.
    ~Stroke() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(Stroke)

private:
    QPainter &m_painter;
};
} // namespace

void chevron(QPainter &painter, const QRectF &box, Qt::ArrowType direction, const QColor &color)
{
    const Stroke stroke(painter, box, color, 1.3);
    // The points below form a chevron that points down; -90 turns its tip from (0, 1.75) to (1.75,
    // 0), which is right.
    painter.rotate(direction == Qt::UpArrow ? 180 : direction == Qt::RightArrow ? -90 : 0);
    painter.drawPolyline(QPolygonF({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}}));
}

void funnel(QPainter &painter, const QRectF &box, const QColor &color, bool filled)
{
    const Stroke stroke(painter, box, color, 1);
    painter.setBrush(filled ? QBrush(color) : QBrush());
    painter.drawPolygon(QPolygonF({{-4.5, -3.5}, {4.5, -3.5}, {1, 0.5}, {1, 4.5}, {-1, 3.5}, {-1, 0.5}}));
}

namespace {

void drawCheckBox(QPainter &painter, const QRectF &box, Qt::CheckState state, bool active)
{
    // An inactive box is never filled; its mark is drawn muted on white instead.
    const bool filled = active && state != Qt::Unchecked;
    const QColor frame = filled ? currentSkin().accent : active ? colors::muted.lighter(130) : currentSkin().line;
    const Stroke stroke(painter, box, frame, 1);
    painter.setBrush(filled ? frame : QColor(Qt::white));
    // A pen of width 1 centred on 6.5 covers 6 to 7, so the straight edges fall on whole units.
    painter.drawRoundedRect(QRectF(-6.5, -6.5, 13, 13), 2.5, 2.5);
    painter.setPen(QPen(filled ? QColor(Qt::white) : colors::muted, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (state == Qt::Checked)
        painter.drawPolyline(QPolygonF({{-3.3, 0.2}, {-1, 2.6}, {3.4, -2.4}}));
    else if (state == Qt::PartiallyChecked)
        painter.drawLine(QLineF(-3, 0, 3, 0));
}

} // namespace

void checkBox(QPainter &painter, const QRectF &box, Qt::CheckState state, bool active)
{
    // A grid shows a column of them, all alike.
    constexpr int side = 16;
    // Matches the origin that Stroke finds when drawing directly: a 20 by 22 box at (0, 0) gives
    // the centre (9, 10) and topLeft (1, 2), and the picture's own centre (8, 8) lands on (9, 10)
    // again.
    const QPoint topLeft = box.translated(-1, -1).center().toPoint() - QPoint(side / 2, side / 2);
    // Holds the state and both skin colours that drawCheckBox() reads, so that another skin gets
    // another key.
    const QString key = QString("tick %1 %2 %3 %4")
                            .arg(int(state))
                            .arg(active)
                            .arg(currentSkin().accent.rgba())
                            .arg(currentSkin().line.rgba());
    const QPixmap kept = keptPicture(painter, topLeft, {side, side}, key, [&](QPainter &drawing) {
        drawCheckBox(drawing, QRectF(0, 0, side, side), state, active);
    });
    if (kept.isNull())
        drawCheckBox(painter, box.translated(-1, -1), state, active);
    else
        painter.drawPixmap(topLeft, kept);
}

void rule(QPainter &painter, const QRect &box, const QColor &color)
{
    const double ratio = painter.device()->devicePixelRatio();
    // A whole number of device pixels, at least one: ratio 1.5 gives 1 / 1.5, one pixel, and ratio
    // 2 gives 2 / 2, two pixels.
    const double thin = std::max(1.0, std::floor(ratio)) / ratio;
    // Height 1 means a horizontal line; with any other height the line is vertical and the box's
    // width is ignored.
    const QSizeF size = box.height() == 1 ? QSizeF(box.width(), thin) : QSizeF(thin, box.height());
    painter.fillRect(QRectF(box.topLeft(), size), color);
}

} // namespace quvex::glyphs
