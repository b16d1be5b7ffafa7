#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace quvex {

/// What `paint` draws in a box of `size`, from (0, 0), drawn once and then kept under `key` for the painter's pixel
/// ratio. Smooth shapes cost far more to draw than to copy, and a window repaints the same boxes again and again.
///
/// Empty where the picture would not land pixel for pixel at `topLeft`: at a fractional pixel ratio, under a turned
/// or scaled painter, or for a box too large to be worth keeping. The caller then draws directly.
/// Whether what is drawn at `topLeft` falls on whole device pixels: the painter neither turns nor scales, and its pixel
/// ratio is whole.
bool landsOnWholePixels(const QPainter &painter, QPoint topLeft);

QPixmap keptPicture(const QPainter &painter, QPoint topLeft, QSize size, const QString &key,
                    const std::function<void(QPainter &)> &paint);

} // namespace quvex
