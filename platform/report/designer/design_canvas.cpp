/*
 * Draws the design's current sheet and turns mouse and keys into calls on Design. Positions are
 * kept in millimetres of the sheet; toScreen() leads to pixels and its inverse back. A press
 * stores a Drag, moves only update its end and repaint, and the release makes one call to the
 * design, so a whole drag is one undo step. Changes come back through the changed() signal, which
 * repaints.
 */
#include "platform/report/designer/design_canvas.h"

#include "platform/report/designer/design.h"
#include "platform/report/output/painting.h"
#include "platform/ui/guard.h"
#include "platform/ui/skin.h"

#include <QMouseEvent>

namespace quvex::report {

namespace {

constexpr int Gutter = 72; ///< Pixels for the bands' names.
constexpr int Margin = 12;
constexpr double SmallestScale = 3; ///< Pixels per millimetre.
constexpr double LargestScale = 6;
constexpr double Reach = 1.2; ///< Millimetres within which an edge can be taken hold of.

} // namespace

// Right and bottom edges move independently while the top left corner stays; without edges the
// whole rectangle moves.
QRectF DesignCanvas::Drag::result() const
{
    const QPointF offset = to - from;
    if (!edges)
        return rect.translated(offset);
    return rect.adjusted(0, 0, edges & Qt::RightEdge ? offset.x() : 0, edges & Qt::BottomEdge ? offset.y() : 0);
}

DesignCanvas::DesignCanvas(Design &design, QWidget *parent) : QWidget(parent), m_design(design)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&design, &Design::changed, this, qOverload<>(&QWidget::update));
}

QTransform DesignCanvas::toScreen() const
{
    // The page fills the width left beside the gutter, within the two limits: a widget of 1134
    // pixels and a page of 210 mm give (1134 - 72 - 12) / 210 = 5 pixels per millimetre.
    const double fitting = (width() - Gutter - Margin) / m_design.sheet().page.size.width();
    const double scale = std::clamp(fitting, SmallestScale, LargestScale);
    return {scale, 0, 0, scale, Gutter, Margin};
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    const Page &page = m_design.sheet().page;
    const QRect paper = toScreen().mapRect(QRectF({}, page.size)).toRect();
    // The width asks only for the smallest scale, so the view can shrink again; the height follows
    // from the scale now in use. It is set here because both change with the sheet and the widget.
    setMinimumSize(Gutter + int(page.size.width() * SmallestScale) + Margin, paper.bottom() + Margin);

    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xd9, 0xdd, 0xe3));
    painter.fillRect(paper, Qt::white);
    paintGuides(painter);
    // The millimetre transform applies to the page alone; the selection is drawn in pixels, so its
    // lines and handles keep their size at every scale.
    painter.save();
    painter.setTransform(toScreen());
    paintPage(painter, page);
    painter.restore();
    paintSelection(painter);
}

void DesignCanvas::paintGuides(QPainter &painter) const
{
    for (const DesignSheet::Band &band : m_design.sheet().bands) {
        const QRect rect = toScreen().mapRect(band.rect).toRect();
        const QRect tab(4, rect.top(), Gutter - 6, rect.height());
        painter.fillRect(tab, currentSkin().tint(band.node == m_design.selected().id ? 0.4 : 0.12));
        painter.fillRect(rect, QColor(0xf8, 0xfa, 0xfd));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(tab, Qt::AlignCenter, band.caption);
    }
    painter.setPen(QPen(QColor(0xc0, 0xc8, 0xd4), 1, Qt::DotLine));
    for (const Item &item : m_design.sheet().page.items)
        painter.drawRect(toScreen().mapRect(item.rect).toRect());
}

void DesignCanvas::paintSelection(QPainter &painter) const
{
    const QColor accent = currentSkin().accent;
    painter.setPen(QPen(accent, 2));
    for (const QRectF &rect : m_design.sheet().rectsOf(m_design.selected().id)) {
        const QRectF shown = toScreen().mapRect(rect);
        painter.drawRect(shown);
        for (const QPointF handle : {shown.bottomRight(), QPointF(shown.right(), shown.center().y()),
                                     QPointF(shown.center().x(), shown.bottom())})
            painter.fillRect(QRectF(handle - QPointF(3, 3), QSizeF(6, 6)), accent);
    }
    if (m_drag) {
        painter.setPen(QPen(accent, 1, Qt::DashLine));
        painter.drawRect(toScreen().mapRect(m_drag->result()));
    }
}

QPointF DesignCanvas::onSheet(const QMouseEvent *event) const
{
    return toScreen().inverted().map(event->position());
}

std::optional<DesignCanvas::Drag> DesignCanvas::dragAt(QPointF point) const
{
    for (const QRectF &rect : m_design.sheet().rectsOf(m_design.selected().id)) {
        // Widened to the right and below, so an edge can be caught from both sides: one at 50 mm
        // answers from just over 48.8 to 51.2.
        if (!rect.adjusted(0, 0, Reach, Reach).contains(point))
            continue;
        Qt::Edges edges;
        edges.setFlag(Qt::RightEdge, point.x() > rect.right() - Reach);
        edges.setFlag(Qt::BottomEdge, point.y() > rect.bottom() - Reach);
        return Drag{rect, edges, point, point};
    }
    return std::nullopt;
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = onSheet(event);
    // The selection's edges come first, even where another element lies under the pointer;
    // otherwise the press would select that one instead of resizing.
    m_drag = dragAt(point);
    if (m_drag && m_drag->edges)
        return;
    guarded([&] { m_design.select(m_design.sheet().nodeAt(point)); });
    const QList<QRectF> rects = m_design.sheet().rectsOf(m_design.selected().id);
    // Looked up again because the selection may have changed. This drag has no edges, so a press
    // that newly selects can move an element but not resize it.
    m_drag = Drag{dragAt(point) ? dragAt(point)->rect : rects.value(0), {}, point, point};
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag) {
        m_drag->to = onSheet(event);
        return update();
    }
    const Qt::Edges edges = dragAt(onSheet(event)).value_or(Drag{}).edges;
    setCursor(edges == Qt::RightEdge    ? Qt::SizeHorCursor
              : edges == Qt::BottomEdge ? Qt::SizeVerCursor
              : edges                   ? Qt::SizeFDiagCursor
                                        : Qt::ArrowCursor);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Ended before the design is touched, so the dashed outline goes away even if the change is
    // refused.
    std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    update();
    // Less than half a millimetre, counted as horizontal plus vertical distance, is a click and
    // changes nothing.
    if (!drag || (onSheet(event) - drag->from).manhattanLength() < 0.5)
        return;
    drag->to = onSheet(event);
    guarded([&] {
        if (drag->edges)
            m_design.resizeSelected(drag->rect.size(), drag->result().size());
        else
            m_design.dragSelected(drag->to - drag->from, drag->to);
    });
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    // Half a millimetre is also the step to which Design rounds, so a nudge is not lost in
    // rounding.
    static const QMap<int, QPointF> nudges{
        {Qt::Key_Left, {-0.5, 0}}, {Qt::Key_Right, {0.5, 0}}, {Qt::Key_Up, {0, -0.5}}, {Qt::Key_Down, {0, 0.5}}};
    // The drop point lies above and to the left of the sheet, so the arrows move elements that
    // have a position and are not meant to reorder the others.
    if (nudges.contains(event->key()))
        guarded([&] { m_design.dragSelected(nudges[event->key()], {-1, -1}); });
    else if (event->key() == Qt::Key_Delete)
        guarded([&] { m_design.removeSelected(); });
    else
        QWidget::keyPressEvent(event);
}

} // namespace quvex::report
