#include "platform/ui/grid/data_grid.h"

#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/grid_header.h"
#include "platform/ui/guard.h"

#include <QClipboard>
#include <QScrollBar>

namespace quvex {

namespace {
const QString selectorName = QStringLiteral("(selection)");

QStringList namesOf(const ColumnList &columns)
{
    QStringList names;
    for (const ColumnPtr &column : columns) {
        if (!column->selector)
            names.append(column->name);
    }
    return names;
}
} // namespace

DataGrid::DataGrid(const QString &name, MemoryTable *table, const GridColumns &columns, QWidget *parent)
    : QAbstractScrollArea(parent), d(std::make_unique<Private>(this))
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    d->createBands();
    d->createEditor();
    setColumns(columns);
    setTable(table);
}

DataGrid::~DataGrid()
{
    // Losing the focus must not run the handlers of a window that is half gone.
    d->editor->disconnect();
    d->editor->keyFilter = {};
    if (d->table)
        d->table->disconnect(this);
}

MemoryTable *DataGrid::table() const
{
    return d->table;
}

void DataGrid::setTable(MemoryTable *table)
{
    if (d->table)
        d->table->disconnect(this);
    d->forgetRows();
    d->table = table;
    d->cursorGeneration = table ? table->generation() : -1;
    d->watchTable();
}

void DataGrid::setColumns(const GridColumns &columns)
{
    d->editor->release();
    d->columns.clear();
    d->declared.clear();
    for (const GridColumn &column : columns)
        addColumn(column);
    if (d->selection == Selection::CheckBoxes)
        setSelection(d->selection);
    d->invalidate(Private::Columns | Private::Rows);
    restoreLayout(d->userLayout);
}

GridColumn &DataGrid::addColumn(const GridColumn &column)
{
    GridColumn &added = d->declared.emplace_back(column);
    added.spec()->onChanged = [this] { d->invalidate(Private::Columns); };
    d->columns.push_back(added.spec());
    d->invalidate(Private::Columns | Private::Rows | Private::Widths);
    return added;
}

void DataGrid::createColumnsFromFields()
{
    GridColumns columns;
    for (const Field &field : d->table ? d->table->fields() : Fields())
        columns.push_back(col(field.name, field.displayLabel()));
    setColumns(columns);
}

bool DataGrid::hasColumn(const QString &name) const
{
    return d->columns.find(name) != nullptr;
}

GridColumn &DataGrid::column(const QString &name) const
{
    return *std::ranges::find(d->declared, d->requireColumn(name), &GridColumn::spec);
}

QStringList DataGrid::columnNames() const
{
    return namesOf(d->columns);
}

QStringList DataGrid::visibleColumnNames() const
{
    d->settle();
    return namesOf(d->shown);
}

void DataGrid::setSelection(Selection selection)
{
    d->selection = selection;
    std::erase_if(d->columns, [](const ColumnPtr &column) { return column->selector; });
    if (selection == Selection::CheckBoxes) {
        const ColumnPtr boxes = col(selectorName, "").tick().spec();
        boxes->selector = boxes->internal = true;
        d->columns.insert(d->columns.begin(), boxes);
    }
    d->invalidate(Private::Columns | Private::Rows);
    if (selection == Selection::MultiRow)
        setSelected(d->current());
}

DataGrid::Selection DataGrid::selection() const
{
    return d->selection;
}

void DataGrid::disable(Features features)
{
    d->features &= ~features;
    d->invalidate(Private::Columns);
}

void DataGrid::fixRowOrder()
{
    disable(Sorting | Filtering | Grouping);
}

void DataGrid::setHeaderVisible(bool visible)
{
    d->header->setVisible(visible);
    d->invalidate(Private::Geometry);
}

void DataGrid::setStretchColumns(bool stretch)
{
    d->stretch = stretch;
    d->invalidate(Private::Geometry);
}

void DataGrid::setRowStyle(RowStyle style)
{
    d->rowStyle = std::move(style);
    refresh();
}

void DataGrid::showFindPanel(const QString &placeholder)
{
    d->findStaysOpen = true;
    d->findBox->setPlaceholderText(placeholder);
    d->findBox->show();
    d->invalidate(Private::Geometry);
}

QMenu *DataGrid::contextMenu()
{
    if (!d->menu)
        d->menu = new QMenu(this);
    return d->menu;
}

void DataGrid::refresh()
{
    d->invalidate(Private::Totals);
}

void DataGrid::onDoubleClick(RowAction action)
{
    d->onDoubleClick = std::move(action);
}

void DataGrid::onRowFocused(RowAction action)
{
    d->onRowFocused.append(std::move(action));
}

void DataGrid::onCellEdited(std::function<void(const DataRow &, const QString &)> action)
{
    d->onCellEdited = std::move(action);
}

void DataGrid::onKey(const QKeySequence &key, std::function<void()> action)
{
    d->keys.append({key, std::move(action)});
}

void DataGrid::onRowDropped(const QString &handleColumn, RowTest movable,
                            std::function<void(const DataRow &, const DataRow &)> dropped)
{
    d->dragging = {d->requireColumn(handleColumn)->name, std::move(movable), std::move(dropped)};
}

DataRow DataGrid::focusedRow() const
{
    return focusedRowIndex() < 0 ? DataRow() : d->current();
}

int DataGrid::focusedRowIndex() const
{
    d->settle();
    const int node = d->nodeOf(d->current());
    return node < 0 ? -1 : d->rows.node(node).shownIndex;
}

void DataGrid::focusRow(int index)
{
    if (const int count = shownRowCount(); count > 0)
        focusCell(shownRow(std::clamp(index, 0, count - 1)), {});
}

QString DataGrid::focusedColumn() const
{
    d->settle();
    return d->focusedColumn && !d->focusedColumn->selector ? d->focusedColumn->name : QString();
}

void DataGrid::focusColumn(const QString &column)
{
    d->commit();
    d->settle();
    d->setFocusedColumn(d->requireColumn(column));
    d->settle();
}

void DataGrid::focusCell(const DataRow &row, const QString &column)
{
    d->commit();
    if (row && d->table)
        d->table->setCurrent(row);
    d->invalidate(Private::Cursor);
    if (!column.isEmpty())
        focusColumn(column);
    d->settle();
}

bool DataGrid::containsFocus() const
{
    const QWidget *focus = window()->focusWidget();
    return focus == this || focus == d->editor;
}

void DataGrid::copyCell() const
{
    if (const DataRow row = focusedRow(); row && d->focusedColumn)
        QGuiApplication::clipboard()->setText(d->focusedColumn->cellText(row));
}

GridPosition DataGrid::position(const QString &keyField) const
{
    const DataRow row = focusedRow();
    return {focusedRowIndex(), verticalScrollBar()->value(), keyField,
            row && !keyField.isEmpty() && d->table->hasField(keyField) ? row.value(keyField) : QVariant()};
}

void DataGrid::restorePosition(const GridPosition &position)
{
    if (shownRowCount() == 0)
        return;
    const bool byKey = position.key.isValid() && d->table->hasField(position.keyField);
    const DataRow same = byKey ? d->table->find(position.keyField, position.key) : DataRow();
    const int node = d->nodeOf(same);
    focusRow(node < 0 ? position.row : d->rows.node(node).shownIndex);
    verticalScrollBar()->setValue(position.top);
    if (focusedRowIndex() != position.row)
        d->scrollToLine(d->lineOf(d->current()));
}

QRect DataGrid::cellRect(const DataRow &row, const QString &column) const
{
    d->settle();
    const ColumnPtr found = d->requireColumn(column.isEmpty() ? selectorName : column);
    const int line = d->lineOf(row);
    return line < 0 || !found->visible ? QRect() : d->rectOf(line, *found);
}

QRect DataGrid::headerRect(const QString &column) const
{
    d->settle();
    const QRect cell = d->rectOf(0, *d->requireColumn(column.isEmpty() ? selectorName : column));
    return {cell.left(), 0, cell.width(), d->header->height()};
}

QWidget *DataGrid::header() const
{
    return d->header->viewport();
}

QSize DataGrid::sizeForLines(int lines) const
{
    d->settle();
    int width = d->rows.lineCount() > lines ? verticalScrollBar()->sizeHint().width() : 0;
    for (const ColumnPtr &column : d->shown)
        width += column->width > 0 ? column->width : column->fittedWidth;
    return QSize(width, lines * d->lineHeight).grownBy(viewportMargins() + frameWidth());
}

QSize DataGrid::sizeHint() const
{
    return {480, 10 * d->lineHeight};
}

bool DataGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (hasFocus() && d->claimsKey(static_cast<QKeyEvent *>(event)))
            return event->accept(), true;
        break;
    case QEvent::KeyPress:
        // What the cell editor or the find box leave unused is for the window.
        if (focusWidget() != d->editor && focusWidget() != d->findBox && d->keyPressed(static_cast<QKeyEvent *>(event)))
            return true;
        return QWidget::event(event) && event->isAccepted();
    case QEvent::ContextMenu:
        if (auto *request = static_cast<QContextMenuEvent *>(event); request->reason() == QContextMenuEvent::Keyboard)
            d->showContextMenu(request);
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        d->invalidate(Private::Geometry);
        if (event->type() == QEvent::FocusIn)
            d->settle();
        break;
    case QEvent::Show:
        // A grid that was filled before it showed has its columns fitted already.
        d->invalidate(d->fitStillHolds() ? Private::Cursor : Private::Widths | Private::Cursor);
        break;
    case QEvent::FontChange:
        d->invalidate(Private::Widths | Private::Cursor);
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

bool DataGrid::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        d->paintRows(static_cast<QPaintEvent *>(event)->rect());
        return true;
    case QEvent::Resize:
        d->viewportResized(static_cast<QResizeEvent *>(event)->oldSize());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        d->mousePressed(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        d->mouseMoved(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        d->mouseReleased();
        return true;
    case QEvent::ContextMenu:
        d->showContextMenu(static_cast<QContextMenuEvent *>(event));
        return true;
    case QEvent::ToolTip:
        d->showCellTip(static_cast<QHelpEvent *>(event));
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void DataGrid::scrollContentsBy(int, int)
{
    d->header->setOffset(horizontalScrollBar()->value());
    d->editor->hideList();
    d->invalidate(Private::Geometry);
}

KeepPosition::KeepPosition(DataGrid *grid, const QString &keyField) : m_grid(grid), m_position(grid->position(keyField))
{
}

KeepPosition::~KeepPosition()
{
    guarded([this] { m_grid->restorePosition(m_position); });
}

} // namespace quvex
