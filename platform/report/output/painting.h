#pragma once

#include "platform/report/document.h"

#include <functional>

class QPainter;

namespace quvex::report {

/// The painter must be scaled to millimetres, with its origin at the corner of the page.
void paintPage(QPainter &painter, const Page &page);
/// The same, with the origin at the corner of the drawing.
void paintDrawing(QPainter &painter, const Drawing &drawing);

/// A white picture of so many millimetres, on which `paint` draws in millimetres.
QImage renderImage(QSizeF size, double dotsPerInch, const std::function<void(QPainter &)> &paint);
QImage renderPage(const Page &page, double dotsPerInch);

} // namespace quvex::report
