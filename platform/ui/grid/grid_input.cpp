// What the keys and the mouse do in a DataGrid.

#include "platform/ui/grid/cell_editor.h"
#include "platform/ui/grid/data_grid_p.h"
#include "platform/ui/guard.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

namespace quvex {

namespace {
Qt::KeyboardModifiers modifiersOf(const QKeyEvent *event)
{
    return event->modifiers() & ~Qt::KeypadModifier;
}

QKeySequence sequenceOf(const QKeyEvent *event)
{
    return QKeyCombination(modifiersOf(event), Qt::Key(event->key()));
}
} // namespace

bool DataGrid::Private::claimsKey(QKeyEvent *event)
{
    // The window's function keys work on the row, so it must hold what has been typed.
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 && event->key() != Qt::Key_F4)
        commit();
    // Ctrl+Tab leaves a grid that is being edited, before it can switch the window.
    const bool leaves = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
                        && modifiersOf(event).testFlag(Qt::ControlModifier) && hasEditableCells();
    return (leaves && event->type() == QEvent::ShortcutOverride)
           || std::ranges::any_of(keys, [&](const auto &key) { return key.first == sequenceOf(event); });
}

bool DataGrid::Private::keyPressed(QKeyEvent *event)
{
    settle();
    if (claimsKey(event)) {
        const auto action =
            std::ranges::find(keys, sequenceOf(event), [](const auto &key) { return key.first; })->second;
        if (commit())
            guarded(action);
    } else if (event->matches(QKeySequence::Find) && features.testFlag(Filtering)) {
        openFindBox();
    } else if (event->matches(QKeySequence::Copy) && !editor->isOpen()) {
        q->copyCell();
    } else if (event->matches(QKeySequence::SelectAll) && hasManySelected() && !editor->isOpen()) {
        q->selectAll();
    } else if (event->key() == Qt::Key_F4 || sequenceOf(event) == QKeySequence(Qt::ALT | Qt::Key_Down)) {
        if (!editor->isOpen() || focusedColumn->button == ColumnSetup::Button::None)
            return false;
        pressButton(0);
    } else if (!q->focusedRow() || !focusedColumn || !navigate(event)) {
        return false;
    }
    settle();
    return true;
}

bool DataGrid::Private::navigate(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const int line = lineOf(current());
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        if (control && editor->isOpen() && focusedColumn->button == ColumnSetup::Button::Spin)
            pressButton(-step);
        else
            moveLines(line, step, modifiers);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        moveLines(line, event->key() == Qt::Key_PageUp ? -pageLines() : pageLines(), modifiers);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool home = event->key() == Qt::Key_Home;
        if (control || (selection == Selection::Row && !editor->isOpen()))
            moveLines(line, home ? -rows.lineCount() : rows.lineCount(), modifiers & Qt::ShiftModifier);
        else if (!editor->isOpen())
            goTo(current(), home ? shown.front() : shown.back());
        return control || !editor->isOpen();
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        if (modifiers || (editor->isOpen() && editor->caretCanMove(step)))
            return false;
        moveSideways(step);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool forwards = event->key() == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier);
        if (!hasEditableCells())
            return false;
        if (control ? commit() : !moveOn(forwards ? 1 : -1))
            leave(forwards);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (control || !hasEditableCells())
            return !commit() || activate();
        // At the grid's end it goes on as Tab does, to what follows the grid.
        if (!moveOn(modifiers ? -1 : 1))
            leave(!modifiers);
        return true;
    case Qt::Key_Space: {
        if (editor->isOpen())
            return false;
        const auto ticks = std::ranges::find_if(shown, &ColumnSetup::tick);
        return toggleTick(current(), focusedColumn) || (ticks != shown.end() && toggleTick(current(), *ticks));
    }
    default:
        return false;
    }
}

/// To the next or previous cell that takes input, wrapping at the row's end: a cell that cannot be edited is passed
/// over, as a read-only field is by Tab. False when the grid ends there.
bool DataGrid::Private::moveOn(int step)
{
    const ColumnPtr from = focusedColumn;
    if (!commit())
        return true;
    settle();
    if (focusedColumn != from) // a handler has chosen where to go on
        return true;
    const int columns = int(shown.size());
    int rowIndex = q->focusedRowIndex();
    DataRow row = current();
    for (int next = shown.indexOf(focusedColumn) + step; row; next += step) {
        if (next < 0 || next >= columns) {
            row = q->shownRow(rowIndex += step);
            next = step > 0 ? 0 : columns - 1;
            if (!row)
                break;
        }
        if (canEdit(row, *shown[size_t(next)])) {
            goTo(row, shown[size_t(next)]);
            return true;
        }
    }
    guarded([this] { table->post(); });
    return false;
}

/// Goes on from the grid's own place in the tab order, which its editor does not share.
void DataGrid::Private::leave(bool forwards)
{
    const QScopedValueRollback keepEditorClosed(settling, true);
    editor->release();
    q->focusNextPrevChild(forwards);
    invalidate(Geometry);
}

void DataGrid::Private::moveLines(int from, int count, Qt::KeyboardModifiers modifiers)
{
    const int step = count < 0 ? -1 : 1;
    const int target = std::clamp(from + count, 0, rows.lineCount() - 1);
    // The nearest row beyond the headings of groups, else the nearest before them.
    for (const int direction : {step, -step}) {
        for (int line = target; rows.nodeAt(line) >= 0; line += direction) {
            if (const GridRows::Node &node = rows.node(rows.nodeAt(line)); !node.isGroup)
                return goTo(rowOf(node.row), focusedColumn, modifiers & Qt::ShiftModifier);
        }
    }
}

void DataGrid::Private::moveSideways(int step)
{
    const int node = nodeOf(current());
    const bool onBranch = rows.isTree() && (selection == Selection::Row || indentOf(node, focusedColumn) > 0);
    if (onBranch && rows.hasChildren(node) && rows.isExpanded(node) == (step < 0))
        return toggleNode(node);
    if (onBranch && step < 0 && rows.node(node).parent >= 0)
        return goTo(rowOf(rows.node(rows.node(node).parent).row), focusedColumn);
    if (selection == Selection::Row && !hasEditableCells())
        return q->horizontalScrollBar()->triggerAction(step < 0 ? QScrollBar::SliderSingleStepSub
                                                                : QScrollBar::SliderSingleStepAdd);
    const int next = std::clamp(shown.indexOf(focusedColumn) + step, 0, int(shown.size()) - 1);
    goTo(current(), ColumnPtr(shown[size_t(next)]));
}

void DataGrid::Private::goTo(const DataRow &row, const ColumnPtr &column, Qt::KeyboardModifiers modifiers)
{
    const ColumnPtr target = column; // handlers may change the list that `column` is part of
    if (!commit())
        return;
    if (row != current() || modifiers)
        extendSelection(row, modifiers);
    const auto move = [&] {
        const QScopedValueRollback moving(userIsMoving, true);
        table->setCurrent(row);
    };
    if (!guarded(move))
        return;
    invalidateFocusedRow(Cursor);
    settle();
    setFocusedColumn(target);
    settle();
}

void DataGrid::Private::setFocusedColumn(const ColumnPtr &column)
{
    if (shown.indexOf(column) < 0)
        return;
    if (selection != Selection::Row || hasEditableCells())
        scrollToColumn(column);
    if (std::exchange(focusedColumn, column) == column)
        return;
    invalidateFocusedRow(Geometry);
    emit q->focusedColumnChanged(column->name);
}

void DataGrid::Private::extendSelection(const DataRow &row, Qt::KeyboardModifiers modifiers)
{
    settle();
    if (!hasManySelected() || nodeOf(row) < 0)
        return;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (nodeOf(anchorRow) < 0)
            anchorRow = nodeOf(current()) < 0 ? row : current();
        const int from = rows.node(nodeOf(anchorRow)).shownIndex;
        const int to = rows.node(nodeOf(row)).shownIndex;
        const bool adds = selection == Selection::CheckBoxes;
        std::vector<RowId> ids = adds ? selected : std::vector<RowId>();
        for (int passed = 0; passed <= std::abs(to - from); ++passed) {
            const RowId id = rows.order()[size_t(from + (to < from ? -passed : passed))];
            if (!adds || !selectedSet.contains(id))
                ids.push_back(id);
        }
        return select(std::move(ids));
    }
    anchorRow = row;
    if (modifiers.testFlag(Qt::ControlModifier))
        q->setSelected(row, !q->isSelected(row));
    else if (selection == Selection::MultiRow)
        select({row.rowId()});
}

void DataGrid::Private::toggleNode(int node)
{
    rows.setExpanded(node, !rows.isExpanded(node));
    invalidate(Geometry);
    if (rows.isTree() && lineOf(current()) < 0)
        goTo(rowOf(rows.node(node).row), focusedColumn);
}

bool DataGrid::Private::activate()
{
    const RowAction action =
        focusedColumn && focusedColumn->onDoubleClick ? focusedColumn->onDoubleClick : onDoubleClick;
    const DataRow row = q->focusedRow();
    if (!action || !row)
        return false;
    guarded([&] { action(row); });
    return true;
}

void DataGrid::Private::mousePressed(QMouseEvent *event)
{
    QGuiApplication::inputMethod()->commit();
    settle();
    const bool left = event->button() == Qt::LeftButton;
    const bool twice = event->type() == QEvent::MouseButtonDblClick;
    if (const QRect button = buttonRect(); left && editor->isOpen() && button.contains(event->pos()))
        return pressButton(event->pos().y() <= button.center().y() ? 1 : -1);
    const Hit hit = hitAt(event->pos());
    if (!commit() || hit.node < 0)
        return;
    if (!hit.row)
        return left ? toggleNode(hit.node) : void();
    settle();

    const int node = nodeOf(hit.row);
    if (node < 0)
        return;
    if (const int inset = hit.column ? indentOf(node, hit.column) : 0; left && inset > 0 && rows.hasChildren(node)) {
        if (const int x = event->pos().x() - rectOf(0, *hit.column).left(); x >= inset - indent && x < inset + 3)
            return toggleNode(node);
    }
    if (!left && selection == Selection::MultiRow && q->isSelected(hit.row))
        return (void)guarded([&] { q->focusCell(hit.row, hit.column ? hit.column->name : QString()); });

    const Qt::KeyboardModifiers modifiers = left ? event->modifiers() : Qt::NoModifier;
    if (!modifiers && hit.row == current())
        extendSelection(hit.row, {});
    goTo(hit.row, hit.column, modifiers);
    if (!left || !hit.column || current() != hit.row)
        return;
    if (!(hit.column->selector && modifiers) && toggleTick(hit.row, hit.column))
        return;
    if (twice && !activate() && rows.isTree())
        toggleNode(nodeOf(hit.row));
    else if (!twice && dragging && hit.column->name == dragging->handleColumn && askQuietly(dragging->movable, hit.row))
        dragging->dragged = hit.row;
}

void DataGrid::Private::mouseMoved(QMouseEvent *event)
{
    settle();
    const Hit hit = hitAt(event->pos());
    const bool movable = dragging && hit.row && askQuietly(dragging->movable, hit.row);
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (dragging && dragging->dragged) {
        dragging->target = movable && hit.row != dragging->dragged ? hit.row : DataRow();
        shape = movable ? Qt::ClosedHandCursor : Qt::ForbiddenCursor;
        QScrollBar *bar = q->verticalScrollBar();
        const int y = event->pos().y();
        bar->setValue(bar->value() + (y < 0 ? -1 : y > q->viewport()->height() ? 1 : 0));
        q->viewport()->update();
    } else if (movable && hit.column && hit.column->name == dragging->handleColumn) {
        shape = Qt::OpenHandCursor;
    } else if (hit.row && hit.column && hit.column->link && !hit.column->cellText(hit.row).isEmpty()) {
        shape = Qt::PointingHandCursor;
    }
    q->viewport()->setCursor(shape);
}

void DataGrid::Private::mouseReleased()
{
    if (!dragging)
        return;
    const DataRow dragged = std::exchange(dragging->dragged, {});
    const DataRow target = std::exchange(dragging->target, {});
    if (dragged && target)
        guarded([&] { dragging->dropped(dragged, target); });
    q->viewport()->unsetCursor();
    invalidate(dragged && target ? Cursor : Geometry);
}

/// A text that its cell cuts short shows in full under the mouse.
void DataGrid::Private::showCellTip(QHelpEvent *event)
{
    settle();
    const Hit hit = hitAt(event->pos());
    if (hit.row && hit.column && contentWidth(hit.column, hit.row) > hit.column->shownWidth + 2)
        QToolTip::showText(event->globalPos(), "<p>" + hit.column->cellText(hit.row).toHtmlEscaped(), q->viewport(),
                           rectOf(lineOf(hit.row), *hit.column));
    else
        QToolTip::hideText();
}

} // namespace quvex
