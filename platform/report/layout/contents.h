#pragma once

#include "platform/report/layout/element.h"

namespace quvex::report {

/// The content of a text, picture, barcode, check box or chart; null for an element that holds others.
Content compileContent(const Node &element, const Surroundings &around);

Content compileBarcode(const Node &element, const Surroundings &around);
Content compileChart(const Node &element, const Surroundings &around);

/// A text inside a drawing, in the font of `look`, made smaller if it does not fit `rect`.
Item caption(const QString &text, const QRectF &rect, const Look &look, Qt::Alignment alignment);

/// The room inside the item, which first takes `usualHeight` if the template gave it none.
QSizeF roomForDrawing(Item &item, double usualHeight);

} // namespace quvex::report
