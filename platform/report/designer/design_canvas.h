#pragma once

#include <QWidget>

#include <optional>

namespace quvex::report {

class Design;

/// Shows the page being designed. A click selects, a drag moves, and a drag of the right or lower edge resizes.
class DesignCanvas : public QWidget
{
public:
    explicit DesignCanvas(Design &design, QWidget *parent = nullptr);

    /// Where a point of the sheet, in millimetres, lies in the widget.
    QTransform toScreen() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Drag
    {
        QRectF rect;
        Qt::Edges edges; ///< None for a move.
        QPointF from;
        QPointF to;

        QRectF result() const;
    };

    QPointF onSheet(const QMouseEvent *event) const;
    /// The drag that a press at this point would begin on the selection.
    std::optional<Drag> dragAt(QPointF point) const;
    void paintGuides(QPainter &painter) const;
    void paintSelection(QPainter &painter) const;

    Design &m_design;
    std::optional<Drag> m_drag;
};

} // namespace quvex::report
