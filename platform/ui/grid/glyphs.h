#pragma once

#include <QColor>
#include <QRect>

class QPainter;

/// The small marks of the grid, each centred in `box`.
namespace quvex::glyphs {

void chevron(QPainter &painter, const QRectF &box, Qt::ArrowType direction, const QColor &color);
void funnel(QPainter &painter, const QRectF &box, const QColor &color, bool filled);
/// One that the user cannot change is drawn in grey.
void checkBox(QPainter &painter, const QRectF &box, Qt::CheckState state, bool active);
/// A line along a box that is one pixel high or wide. At 125% all come out equally thin, as filled boxes do not.
void rule(QPainter &painter, const QRect &box, const QColor &color);

} // namespace quvex::glyphs
