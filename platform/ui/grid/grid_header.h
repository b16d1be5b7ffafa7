#pragma once

#include "platform/ui/grid/data_grid_p.h"

#include <QHeaderView>

class QStandardItemModel;

namespace quvex {

/// The captions of a DataGrid. Its sections are the grid's visible columns, in their order; what the user does to
/// them goes to the grid, which shows its columns anew.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(DataGrid::Private &grid);

    void showColumns();
    int captionWidth(const ColumnSetup &column) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ColumnPtr columnOf(int section) const;
    bool hasFunnel(const ColumnSetup &column) const;
    bool isOnFunnel(QPoint position) const;

    DataGrid::Private &m_grid;
    TextWidths m_captionWidths{
        [](const QFontMetrics &metrics, const QString &caption) { return metrics.size(0, caption).width(); }};
    QStandardItemModel *m_sections;
    int m_hovered = -1;
    bool m_showingColumns = false;
    bool m_resized = false;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace quvex
