// How a DataGrid edits and ticks its cells.

#include "platform/core/errors.h"
#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/guard.h"

#include <QScopedValueRollback>
#include <QToolTip>

namespace quvex {

void DataGrid::setEditable(bool editable)
{
    // What is being typed is dropped, not stored, while the cell still counts as editable.
    if (!editable)
        cancelEdit();
    d->editable = editable;
    refresh();
}

bool DataGrid::isEditable() const
{
    return d->editable;
}

void DataGrid::setEditableIf(std::function<bool(const DataRow &, const QString &)> test)
{
    d->editableIf = std::move(test);
    refresh();
}

bool DataGrid::isCellEditable(const DataRow &row, const QString &column) const
{
    d->settle();
    return d->canEdit(row, *d->requireColumn(column));
}

QVariant DataGrid::pendingValue() const
{
    // Answers what the focused cell would hold if the typing were committed now, without storing
    // it. Typing that cannot be read counts as no change. The result is null without a focused
    // row, or when the column has no field in the table.
    const DataRow row = focusedRow();
    try {
        if (d->editor->hasTyping())
            return d->editor->typedValue();
    } catch (const Error &) {
        // What the column refuses would leave the cell as it is.
    }
    return row && d->focusedColumn && d->focusedColumn->isBound() ? row.value(d->focusedColumn->fieldIndex)
                                                                  : QVariant();
}

bool DataGrid::commitEdit()
{
    return d->commit();
}

void DataGrid::cancelEdit()
{
    d->editor->revert();
}

void DataGrid::Private::createEditor()
{
    editor = new CellEditor(q->viewport());
    editor->keyFilter = [this](QKeyEvent *event) {
        // Qt sends ShortcutOverride before a shortcut may take the key, so the grid first says
        // whether it wants the key and handles it when the press itself arrives.
        return event->type() == QEvent::ShortcutOverride ? claimsKey(event) : keyPressed(event);
    };
    connect(editor, &CellEditor::picked, q, [this] { commit(); });
    // The action runs only after the typing is stored, so it sees the new value; a refused value
    // keeps it from running.
    connect(editor, &CellEditor::doubleClicked, q, [this] { commit() && activate(); });
    connect(editor, &CellEditor::focusLeft, q, [this] {
        // Focus that moved to another part of the grid has not left it.
        if (q->containsFocus())
            return;
        // The user is already elsewhere, so a refused value is given up instead of holding an open
        // editor.
        if (!commit())
            editor->revert();
        invalidate(Geometry);
    });
}

void DataGrid::Private::syncEditor()
{
    // There is one editor for the whole grid. This opens it on the focused cell, moves it along
    // with that cell, or puts it away when the cell cannot be edited or the grid lacks the focus.
    const DataRow row = current();
    const int line = lineOf(row);
    const bool wanted = line >= 0 && focusedColumn && !focusedColumn->isCheckBox() && q->isEnabled()
                        && q->containsFocus() && canEdit(row, *focusedColumn);
    const bool sameCell = editor->row() == row && editor->column() == focusedColumn;
    if (editor->hasTyping() && editor->row() && !sameCell) {
        // The program moved the cursor under the user's hands. What was typed still belongs to its row.
        const auto finish = [this] {
            if (!commit())
                editor->revert();
            invalidate(Geometry);
        };
        // commit() can run handlers that show messages or change rows, so it waits for the event
        // loop. Until then the editor keeps its old cell; the invalidation that follows lets it
        // move on.
        QMetaObject::invokeMethod(q, finish, Qt::QueuedConnection);
        return;
    }
    if (!wanted) {
        if (editor->isOpen())
            editor->release();
        return;
    }
    if (sameCell)
        editor->follow();
    else
        editor->open(row, focusedColumn);
    QRect box = rectOf(line, *focusedColumn).adjusted(1 + indentOf(nodeOf(row), focusedColumn), 1, -2, -2);
    // The editor ends one pixel short of the button: with the button's left edge at 120, its last
    // pixel is 119.
    if (const QRect button = buttonRect(); button.isValid())
        box.setRight(button.left() - 1);
    editor->setGeometry(box);
    editor->show();
    // Asks the window for its focus widget, which also gives the right answer while the window is
    // not active.
    if (q->window()->focusWidget() != editor) {
        editor->setFocus();
        // It dropped its selection if it has just lost the focus to the grid; typing must still replace the value.
        if (!editor->hasTyping())
            editor->selectAll();
    }
}

bool DataGrid::Private::hasEditableCells() const
{
    // Tick columns do not count: a list whose rows can only be ticked is not a grid being edited.
    return editable
           && std::ranges::any_of(shown, [](const ColumnPtr &column) { return column->editable && !column->tick; });
}

bool DataGrid::Private::canEdit(const DataRow &row, const ColumnSetup &column) const
{
    // The selector column works on the selection and not on a field, so it needs a row but not an
    // editable grid.
    if (!row || column.selector)
        return bool(row);
    // The plain flags come first, so the program's tests are asked only about cells that could
    // otherwise be edited.
    return editable && column.editable && column.isBound() && (!column.editableIf || askQuietly(column.editableIf, row))
           && (!editableIf || askQuietly(editableIf, row, column.name));
}

bool DataGrid::Private::commit()
{
    // True means that the caller may go on: nothing was typed, the cell has stopped being editable
    // and the typing was dropped, or the value went through store(). After text that cannot be
    // read the answer is false, and the typing stays for the user to correct.
    if (!editor->hasTyping())
        return true;
    const DataRow row = editor->row();
    const ColumnPtr column = editor->column();
    if (!canEdit(row, *column))
        return editor->revert(), true;
    QVariant value;
    try {
        value = editor->typedValue();
    } catch (const Error &refusal) {
        QToolTip::showText(editor->mapToGlobal(editor->rect().bottomLeft()), refusal.message(), q);
        return false;
    }
    // The typing ends before the value is stored, because handlers may move the cursor or commit
    // again, which would store the value a second time. Row and column were copied above for the
    // same reason.
    editor->revert();
    const bool stored = store(row, column, value);
    // Shows what the row holds now, which accept, normalizing or a handler may have made different
    // from what was typed.
    editor->follow();
    return stored;
}

bool DataGrid::Private::store(const DataRow &row, const ColumnPtr &column, const QVariant &value)
{
    return guarded([&] {
        const QVariant normalized = table->column(column->fieldIndex).normalized(value);
        const QVariant before = row.value(column->fieldIndex);
        // Both sides are in the field's own form here. An emptied editor over a null cell also
        // counts as unchanged, so null does not become an empty text and no handler runs.
        if (normalized == before || (!before.isValid() && normalized.toString().isEmpty()))
            return;
        if (column->accept && !column->accept(row, normalized))
            return;
        row.set(column->fieldIndex, normalized);
        runEditHandlers(row, column);
    });
}

void DataGrid::Private::runEditHandlers(const DataRow &row, const ColumnPtr &column)
{
    // The handler is copied because it may replace the column's own handler while it runs. The row
    // is tested again before the second call, as the first may have removed it.
    if (const RowAction handler = column->onEdited; handler && row)
        handler(row);
    if (onCellEdited && row)
        onCellEdited(row, column->name);
}

void DataGrid::Private::pressButton(int step)
{
    // Needs a focused column. The copy keeps its setup alive while handlers run.
    const ColumnPtr column = focusedColumn;
    switch (column->button) {
    case ColumnSetup::Button::List:
        return editor->isListOpen() ? editor->hideList() : editor->showList();
    case ColumnSetup::Button::Spin:
        editor->stepBy(step);
        commit();
        return;
    case ColumnSetup::Button::Action:
        // The action must see the row with the typing stored, and does not start when that is
        // refused.
        if (commit())
            guarded([&] { column->onButton(current()); });
        return;
    case ColumnSetup::Button::None:
        return;
    }
}

bool DataGrid::Private::isTicked(const DataRow &row, const ColumnSetup &column) const
{
    return column.selector ? q->isSelected(row) : column.isBound() && row.flag(column.fieldIndex);
}

/// Rows that the user cannot tick do not keep the header's box from being full.
Qt::CheckState DataGrid::Private::headerTick(const ColumnSetup &column)
{
    // Counting asks the tests of many rows, so the answer is kept for each column until
    // headerTicks is cleared.
    if (const auto known = headerTicks.constFind(&column); known != headerTicks.cend())
        return *known;
    bool someTicked = false;
    bool someOpen = false;
    for (RowId id : rows.order()) {
        const DataRow row = rowOf(id);
        // With two of three rows ticked the box is full if the user cannot tick the third, and
        // partial if he can. In a read-only grid no row can be edited, so there each unticked row
        // counts as open; otherwise a single tick would fill the box. Without a ticked row the box
        // is empty, also when there are no rows.
        if (isTicked(row, column))
            someTicked = true;
        else if (!someOpen)
            someOpen = !editable || canEdit(row, column);
    }
    return headerTicks[&column] = !someTicked ? Qt::Unchecked : someOpen ? Qt::PartiallyChecked : Qt::Checked;
}

/// False when the cell is no check box that the user can change.
bool DataGrid::Private::toggleTick(const DataRow &row, const ColumnPtr &column)
{
    if (!column->isCheckBox() || !canEdit(row, *column))
        return false;
    if (column->selector)
        q->setSelected(row, !q->isSelected(row));
    else
        store(row, ColumnPtr(column), !isTicked(row, *column));
    // The click is used up even when accept has turned the new value down.
    return true;
}

void DataGrid::Private::toggleAllTicks(const ColumnPtr &column)
{
    // A partly filled box ticks the remaining rows; only a full one clears.
    const bool ticked = headerTick(*column) != Qt::Checked;
    if (column->selector)
        return ticked ? q->selectAll() : q->clearSelection();
    std::vector<DataRow> changed = q->shownRows();
    // Rows already in the wanted state or closed to the user drop out, so accept and the handlers
    // see only rows that are to change.
    std::erase_if(changed,
                  [&](const DataRow &row) { return isTicked(row, *column) == ticked || !canEdit(row, *column); });
    if (changed.empty())
        return;
    guarded([&] {
        // The row is tested again because accept may show a message or change the table, and a row
        // collected earlier may be gone by then.
        if (column->accept)
            std::erase_if(changed, [&](const DataRow &row) { return !row || !column->accept(row, ticked); });
        {
            // The inner scope ends the batch before a handler runs, so each handler finds all rows
            // already changed.
            const auto batch = table->batchUpdate();
            for (const DataRow &row : changed)
                row.set(column->fieldIndex, ticked);
        }
        if (column->onAllTicked)
            return column->onAllTicked(ticked);
        for (const DataRow &row : changed)
            runEditHandlers(row, column);
    });
}

} // namespace quvex
