#include "platform/ui/grid/grid_header.h"

#include "platform/ui/grid/glyphs.h"
#include "platform/ui/skin.h"

#include <QScopedValueRollback>
#include <QStandardItemModel>

namespace quvex {

namespace {
constexpr int funnelWidth = 14;
constexpr int gripWidth = 4;
constexpr int tickWidth = 22;

/// The part of a stretched section that its cells fill, so that the caption stands over them and not over blank space.
QRect contentSide(const QRect &section, const ColumnSetup &column)
{
    const int spare = section.width() - column.fittedWidth;
    if (column.isCheckBox() || column.fittedWidth == 0 || spare <= 0)
        return section;
    if (column.cellAlignment() & Qt::AlignRight)
        return section.adjusted(spare, 0, 0, 0);
    return column.cellAlignment() & Qt::AlignLeft ? section.adjusted(0, 0, -spare, 0) : section;
}
} // namespace

GridHeader::GridHeader(DataGrid::Private &grid)
    : QHeaderView(Qt::Horizontal, grid.q), m_grid(grid), m_sections(new QStandardItemModel(this))
{
    setModel(m_sections);
    setSectionsClickable(true);
    setMinimumSectionSize(20);
    connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
        if (const ColumnPtr column = columnOf(section))
            m_grid.headerClicked(column, m_modifiers);
    });
    connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (const ColumnPtr column = columnOf(section); column && !m_showingColumns) {
            m_resized = true;
            m_grid.userResized(column, width);
        }
    });
    connect(this, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (m_showingColumns)
            return;
        {
            const QScopedValueRollback showing(m_showingColumns, true);
            moveSection(to, from);
        }
        m_grid.userMoved(columnOf(from), columnOf(to));
    });
}

void GridHeader::showColumns()
{
    const QScopedValueRollback showing(m_showingColumns, true);
    setSectionsMovable(m_grid.features.testFlag(DataGrid::ColumnMoving));
    m_sections->setColumnCount(int(m_grid.shown.size()));
    for (int section = 0; section < count(); ++section)
        resizeSection(section, columnOf(section)->shownWidth);
}

int GridHeader::captionWidth(const ColumnSetup &column) const
{
    if (!isVisibleTo(parentWidget()))
        return 0;
    const int margins = hasFunnel(column) ? funnelWidth + 12 : 14;
    return m_captionWidths.of(*this, column.caption) + margins + (column.tick ? tickWidth - gripWidth : 0);
}

ColumnPtr GridHeader::columnOf(int section) const
{
    return section >= 0 && section < int(m_grid.shown.size()) ? m_grid.shown[size_t(section)] : nullptr;
}

bool GridHeader::hasFunnel(const ColumnSetup &column) const
{
    return m_grid.features.testFlag(DataGrid::Filtering) && !column.tick;
}

bool GridHeader::isOnFunnel(QPoint position) const
{
    const int section = logicalIndexAt(position);
    const ColumnPtr column = columnOf(section);
    if (!column || !hasFunnel(*column))
        return false;
    const int fromEdge = sectionViewportPosition(section) + sectionSize(section) - position.x();
    return fromEdge > gripWidth && fromEdge <= gripWidth + funnelWidth;
}

void GridHeader::paintEvent(QPaintEvent *event)
{
    m_grid.settleToPaint();
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    const QRect rest(length() - offset(), 0, width(), height());
    painter.fillRect(rest, currentSkin().band);
    painter.fillRect(0, rest.bottom(), width(), 1, currentSkin().line);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    const ColumnPtr column = columnOf(section);
    if (!column)
        return;
    const Skin &skin = currentSkin();
    painter->fillRect(rect, section == m_hovered ? skin.tint(0.12) : skin.band);
    glyphs::rule(*painter, {rect.right(), rect.top() + 4, 1, rect.height() - 9}, skin.line);

    const QRect overContent = contentSide(rect, *column);
    QRect caption = overContent.adjusted(2, 0, -2, -1);
    if (column->tick) {
        const QRect box =
            column->caption.isEmpty() ? rect : QRect(rect.left() + 3, rect.top(), tickWidth, rect.height());
        glyphs::checkBox(*painter, box, m_grid.headerTick(*column), m_grid.editable || column->selector);
        caption.setLeft(box.right() - 2);
    }
    const bool filtered = m_grid.rows.filters.contains(column->name);
    if (filtered || (section == m_hovered && hasFunnel(*column))) {
        const QRect box(rect.right() - funnelWidth - 2, rect.top(), funnelWidth, rect.height());
        glyphs::funnel(*painter, box, filtered ? skin.accent : colors::muted, filtered);
        if (overContent.center().x() + fontMetrics().size(0, column->caption).width() / 2 > box.left())
            caption.setRight(box.left());
    }
    const auto &sorting = m_grid.rows.sorting;
    const auto sorted = std::ranges::find(sorting, column->name, &GridRows::SortColumn::name);
    const bool marked = sorted != sorting.end() && m_grid.features.testFlag(DataGrid::Sorting);
    if (marked)
        glyphs::chevron(*painter, QRect(overContent.left() + 1, rect.top(), 12, rect.height()),
                        sorted->descending ? Qt::DownArrow : Qt::UpArrow, skin.accent);

    painter->setPen(marked || filtered ? skin.accent : palette().color(QPalette::Text));
    const bool oneLine = !column->caption.contains('\n');
    painter->drawText(caption, Qt::AlignCenter,
                      oneLine ? fontMetrics().elidedText(column->caption, Qt::ElideRight, caption.width())
                              : column->caption);
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    m_modifiers = event->modifiers();
    if (event->button() == Qt::LeftButton && isOnFunnel(event->pos()))
        m_grid.showFilterList(columnOf(logicalIndexAt(event->pos())));
    else
        QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (const int section = logicalIndexAt(event->pos()); std::exchange(m_hovered, section) != section)
        viewport()->update();
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    if (std::exchange(m_resized, false))
        m_grid.userChangedLayout();
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int left = logicalIndexAt(event->pos() - QPoint(gripWidth, 0));
    const ColumnPtr column = columnOf(left);
    if (!column || left == logicalIndexAt(event->pos() + QPoint(gripWidth, 0)))
        return mousePressEvent(event); // two quick clicks sort twice
    column->fittedWidth = 0;
    m_grid.userResized(column, 0);
    m_grid.userChangedLayout();
}

void GridHeader::contextMenuEvent(QContextMenuEvent *event)
{
    m_grid.showHeaderMenu(columnOf(logicalIndexAt(event->pos())), event->globalPos());
}

void GridHeader::leaveEvent(QEvent *event)
{
    m_hovered = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

} // namespace quvex
