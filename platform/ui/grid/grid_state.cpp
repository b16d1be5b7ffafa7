// How a DataGrid keeps up with its table.

#include "platform/core/errors.h"
#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/grid/grid_header.h"
#include "platform/ui/guard.h"

#include <QScopedValueRollback>

namespace quvex {

DataGrid::Private::Private(DataGrid *grid) : q(grid) {}

void DataGrid::Private::watchTable()
{
    if (!table)
        return;
    const auto rowsChanged = [this] { invalidate(Rows); };
    connect(table, &MemoryTable::aboutToReset, q, [this] { tableIsResetting = true; });
    connect(table, &MemoryTable::reset, q, [this] {
        tableIsResetting = false;
        invalidate(Columns | Rows | Widths);
    });
    connect(table, &MemoryTable::rowInserted, q, rowsChanged);
    connect(table, &MemoryTable::rowRemoved, q, rowsChanged);
    connect(table, &MemoryTable::rowsChanged, q,
            [this](int first, int last) { valuesChanged(first == last && first == table->currentIndex()); });
    connect(table, &MemoryTable::stateChanged, q, [this] { valuesChanged(true); });
    connect(table, &MemoryTable::currentChanged, q, [this] { cursorMoved(); });
    connect(table, &QObject::destroyed, q, [this] { forgetRows(); });
}

void DataGrid::Private::valuesChanged(bool inFocusedRowOnly)
{
    // A row keeps its place while it is being edited.
    if (rows.dependsOnValues() && !table->isEditing())
        invalidate(Rows);
    else if (inFocusedRowOnly)
        invalidateFocusedRow(Totals);
    else
        invalidate(Totals);
}

/// Lets go of every row of a table that has gone. No handler runs: the window may be going with it.
void DataGrid::Private::forgetRows()
{
    const QScopedValueRollback quiet(settling, true);
    editor->release();
    cursorRow = anchorRow = {};
    announcedRow.reset();
    selected.clear();
    selectedSet.clear();
    if (dragging)
        dragging->dragged = dragging->target = {};
    tableIsResetting = false;
    generation = -1;
    invalidate(Columns | Rows | Widths | Cursor);
}

void DataGrid::Private::invalidate(int what)
{
    allRowsLookStale = true;
    invalidateFocusedRow(what);
}

void DataGrid::Private::invalidateFocusedRow(int what)
{
    if (std::exchange(stale, stale | what) == 0)
        QMetaObject::invokeMethod(
            q, [this] { settle(); }, Qt::QueuedConnection);
}

void DataGrid::Private::settle()
{
    if (settling)
        return;
    const bool loaded = (table ? table->generation() : -1) != generation;
    if (loaded || tableIsResetting) {
        stale |= Columns | Rows | Widths;
        allRowsLookStale = true;
    }
    if (stale == 0)
        return;
    QScopedValueRollback guard(settling, true);
    const int work = std::exchange(stale, 0);
    generation = table ? table->generation() : -1;

    if (work & Columns) {
        shown.clear();
        for (const ColumnPtr &column : columns) {
            column->bind(table);
            if (column->visible)
                shown.push_back(column);
        }
        if (shown.indexOf(focusedColumn) < 0)
            focusedColumn = shown.empty() ? nullptr : shown.front();
    }
    if (work & Rows)
        rows.arrange(table, columns);
    if (work & (Columns | Rows | Totals)) {
        totals.clear();
        headerTicks.clear();
    }
    if (work & Rows) {
        std::vector<RowId> stillShown = selected;
        std::erase_if(stillShown, [&](RowId id) { return loaded || rows.nodeOf(id) < 0; });
        select(std::move(stillShown));
    }
    if (work & Cursor)
        rows.reveal(nodeOf(current()));
    // A batch may wait for the server at every row. Measuring and painting are left until it ends.
    if (!tableIsResetting && (work & (Columns | Rows | Totals | Widths)))
        fitColumns(work & Widths);
    layOutBands();
    layOutColumns();
    // A scroll bar that comes or goes narrows the rows. It is placed now, not after the first paint, so that a long
    // list is not painted twice; a bar that comes can bring the other one.
    int resized = 0;
    for (int pass = 0; pass < 2 && !painting && placeScrollBars(); ++pass) {
        layOutBands();
        layOutColumns();
        // What the new size asked for is done here.
        resized |= stale & (Geometry | Cursor);
        stale &= ~resized;
    }
    if ((work | resized) & Cursor)
        scrollToLine(lineOf(current()));
    syncEditor();
    if (!tableIsResetting)
        schedulePainting();
}

void DataGrid::Private::cursorMoved()
{
    const bool loaded = std::exchange(cursorGeneration, table->generation()) != table->generation();
    if (std::exchange(cursorRow, current()) != current())
        invalidate(Cursor);
    if (loaded) {
        announcedRow.reset();
        // A table that has just been loaded stands on its own first row, which need not be the grid's.
        if (table->currentIndex() == 0 && rows.dependsOnValues() && !table->isEditing()) {
            if (const DataRow first = q->shownRow(0); first && first != current()) {
                guarded([&] { table->setCurrent(first); });
                return;
            }
        }
    }
    announceFocusedRow();
}

void DataGrid::Private::announceFocusedRow()
{
    const bool filtered = !rows.filters.isEmpty() || !rows.findText.isEmpty();
    const DataRow row = filtered ? q->focusedRow() : current();
    if (std::exchange(announcedRow, row) == row)
        return;
    if (selection == Selection::MultiRow && !q->isSelected(row) && !userIsMoving) {
        anchorRow = row;
        settle();
        select(row ? std::vector{row.rowId()} : std::vector<RowId>());
    }
    for (const RowAction &action : std::as_const(onRowFocused))
        guarded([&] { action(row); });
}

void DataGrid::Private::viewChanged()
{
    commit();
    invalidate(Rows | Cursor);
    if (!table || table->isEmpty())
        return;
    if (!q->focusedRow())
        guarded([this] { q->focusRow(0); });
    announceFocusedRow();
}

ColumnPtr DataGrid::Private::requireColumn(const QString &name) const
{
    if (ColumnPtr column = columns.find(name))
        return column;
    throw Error(QString("表格 %1 中没有列 %2").arg(q->objectName(), name));
}

} // namespace quvex
