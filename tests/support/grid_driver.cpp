/*
 * Reads a grid's shown content and works it with mouse and key events sent to its viewport, its
 * header or the widget that has the focus. Row numbers become rows through rowAt, which throws for
 * one that is not shown. Mouse actions on cells go through bringIntoView, which takes the focus,
 * scrolls and returns the point to click, while keys go to the window's focus widget after
 * takeFocus. Actions return the driver, so that calls chain.
 */
#include "tests/support/grid_driver.h"

#include "platform/core/errors.h"
#include "platform/data/value.h"
#include "platform/ui/grid/column_setup.h"
#include "platform/ui/grid/data_grid.h"

#include <QScrollBar>
#include <QTest>

namespace quvex::test {

GridDriver::GridDriver(DataGrid *grid) : m_grid(grid)
{
    if (!grid)
        throw Error("There is no such grid");
}

int GridDriver::rowCount() const
{
    return m_grid->shownRowCount();
}

int GridDriver::focusedRow() const
{
    return m_grid->focusedRowIndex();
}

DataRow GridDriver::rowAt(int row) const
{
    if (const DataRow found = m_grid->shownRow(row))
        return found;
    throw Error(QString("%1 has no row %2; it shows %3").arg(m_grid->objectName()).arg(row).arg(rowCount()));
}

QString GridDriver::cell(int row, const QString &column) const
{
    return m_grid->cellText(rowAt(row), column);
}

QStringList GridDriver::column(const QString &column) const
{
    QStringList texts;
    for (const DataRow &row : m_grid->shownRows())
        texts.append(m_grid->cellText(row, column));
    return texts;
}

QString GridDriver::footer(const QString &column) const
{
    return m_grid->footerText(column);
}

QStringList GridDriver::captions() const
{
    QStringList captions;
    for (const QString &name : m_grid->visibleColumnNames())
        captions.append(m_grid->column(name).caption());
    return captions;
}

int GridDriver::findRow(const QString &column, const QVariant &text) const
{
    // The whole text must match, and the first match counts: among "P20", "S45", "P20" a search
    // for "P20" gives 0. The parameter hides the method of the same name, hence this->.
    return int(this->column(column).indexOf(asText(text)));
}

bool GridDriver::isEditable(int row, const QString &column) const
{
    return m_grid->isEnabled() && m_grid->isCellEditable(rowAt(row), column);
}

QStringList GridDriver::choices(const QString &column)
{
    click(focusedRow(), column).press(Qt::Key_F4);
    auto *list = m_grid->findChild<DataGrid *>("choices");
    if (!list || !list->isVisible())
        return {};
    // The texts are copied before Escape is pressed, while the list is still open. This second
    // driver only reads, so it takes no focus from the list.
    const QStringList texts = GridDriver(list).column(list->visibleColumnNames().first());
    press(Qt::Key_Escape);
    return texts;
}

void GridDriver::takeFocus()
{
    if (!m_grid->isEnabled())
        throw Error(m_grid->objectName() + " is disabled");
    if (m_grid->isVisible() && !m_grid->isActiveWindow())
        QApplication::setActiveWindow(m_grid->window());
    // Focus that is already inside the grid is left alone, so an open editor keeps it from one key
    // to the next.
    if (!m_grid->containsFocus()) {
        m_grid->setFocus();
        m_grid->refresh(); // a hidden grid gets no focus event
    }
    m_grid->shownRowCount(); // lets the editor open
}

void GridDriver::scrollTo(const QString &column)
{
    if (!column.isEmpty() && !m_grid->column(column).isVisible())
        throw Error(QString("The column %1 of %2 is hidden").arg(column, m_grid->objectName()));
    // The bar moves by the header's left edge: from 120, an edge at 300 takes it to 420 and one at
    // -40 to 80. The bar itself keeps the value within its range.
    if (const QRect header = m_grid->headerRect(column); !m_grid->header()->rect().contains(header))
        m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->value() + header.left());
}

QPoint GridDriver::bringIntoView(int row, const QString &column)
{
    takeFocus();
    scrollTo(column);
    if (m_grid->cellRect(rowAt(row), column).isNull())
        m_grid->expandAll();
    // The vertical bar is moved by whole rows: a cell 22 high with its top at 440 moves it by 20.
    // A null rectangle has top 0 and bottom -1, so it fails both tests and its height of 0 is
    // never divided by.
    if (const QRect cell = m_grid->cellRect(rowAt(row), column);
        cell.top() < 0 || cell.bottom() >= m_grid->viewport()->height())
        m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value() + cell.top() / cell.height());
    return m_grid->cellRect(rowAt(row), column).center();
}

GridDriver &GridDriver::focusRow(int row)
{
    takeFocus();
    m_grid->focusCell(rowAt(row), {});
    return *this;
}

GridDriver &GridDriver::focusRow(const QString &column, const QVariant &text)
{
    const int row = findRow(column, text);
    if (row < 0)
        throw Error(QString("No row of %1 has \"%2\" in %3: %4")
                        .arg(m_grid->objectName(), asText(text), column, this->column(column).mid(0, 20).join(", ")));
    return focusRow(row);
}

GridDriver &GridDriver::click(int row, const QString &column, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, bringIntoView(row, column));
    return *this;
}

GridDriver &GridDriver::doubleClick(int row, const QString &column)
{
    click(row, column);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, bringIntoView(row, column));
    return *this;
}

GridDriver &GridDriver::clickHeader(const QString &column, Qt::KeyboardModifiers modifiers)
{
    takeFocus();
    scrollTo(column);
    QTest::mouseClick(m_grid->header(), Qt::LeftButton, modifiers, m_grid->headerRect(column).center() - QPoint(3, 0));
    return *this;
}

GridDriver &GridDriver::drag(int row, const QString &column, int ontoRow)
{
    QWidget *viewport = m_grid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, bringIntoView(row, column));
    // Worked out after the press, as bringing the target row into view may scroll the grid and
    // make an earlier point stale.
    const QPoint target = bringIntoView(ontoRow, column);
    // No button changes in a move, but the left one is given as held; without that the event would
    // look like hovering, not dragging.
    QMouseEvent move(QEvent::MouseMove, target, viewport->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    return *this;
}

GridDriver &GridDriver::moveColumn(const QString &column, const QString &before)
{
    QWidget *header = m_grid->header();
    const QRect target = m_grid->headerRect(before);
    // A quarter of the way in lies in the left half of the target, so as to drop before it: with
    // left 200 and width 80 the point is at 220, the middle at about 240.
    const QPoint to(target.left() + target.width() / 4, target.center().y());
    QTest::mousePress(header, Qt::LeftButton, {}, m_grid->headerRect(column).center());
    QMouseEvent move(QEvent::MouseMove, to, header->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, {}, to);
    return *this;
}

GridDriver &GridDriver::chooseFromMenu(const QString &item)
{
    takeFocus();
    m_grid->commitEdit();
    // The menu is not popped up here, so the signal is sent by hand for whatever prepares the
    // items when it opens.
    emit m_grid->contextMenu()->aboutToShow();
    for (QAction *action : m_grid->contextMenu()->actions()) {
        // Disabled items are passed over, and the first enabled match in menu order is triggered.
        if ((action->objectName() == item || action->text().startsWith(item)) && action->isEnabled()) {
            action->trigger();
            return *this;
        }
    }
    throw Error(QString("The menu of %1 does not offer %2").arg(m_grid->objectName(), item));
}

GridDriver &GridDriver::type(int row, const QString &column, const QVariant &text)
{
    if (m_grid->column(column).spec()->isCheckBox())
        return setTicked(row, column, asFlag(text));
    // Held as a row and not as a number, since Enter may move the focus or change the order of the
    // rows.
    const DataRow typedIn = rowAt(row);
    click(row, column);
    if (!isEditable(row, column))
        throw Error(QString("Row %1 of %2 cannot be edited in %3").arg(row).arg(m_grid->objectName(), column));
    // Selecting and deleting first makes the new text replace the old one, and lets an empty text
    // clear the cell.
    press(QKeySequence::SelectAll).press(Qt::Key_Delete).typeKeys(asText(text)).press(Qt::Key_Return);
    if (typedIn && m_grid->focusedRow() != typedIn)
        m_grid->focusCell(typedIn, {});
    return *this;
}

GridDriver &GridDriver::typeKeys(const QString &text)
{
    takeFocus();
    // The focus widget is asked for again at each event, because the first key may open an editor
    // that takes the focus.
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(m_grid->window()->focusWidget(), character.toLatin1());
            continue;
        }
        QInputMethodEvent composing("pin", {});
        QCoreApplication::sendEvent(m_grid->window()->focusWidget(), &composing);
        QInputMethodEvent chosen;
        chosen.setCommitString(character);
        QCoreApplication::sendEvent(m_grid->window()->focusWidget(), &chosen);
    }
    return *this;
}

GridDriver &GridDriver::press(const QKeySequence &key)
{
    takeFocus();
    // Only the first combination of a sequence is sent: of "Ctrl+K, Ctrl+C" just Ctrl+K.
    QTest::keyClick(m_grid->window()->focusWidget(), key[0].key(), key[0].keyboardModifiers());
    return *this;
}

/// The empty name stands for the boxes of the check-box selection.
QString GridDriver::tickColumn(const QString &column) const
{
    if (!column.isEmpty() || m_grid->selection() == DataGrid::Selection::CheckBoxes)
        return column;
    for (const QString &name : m_grid->visibleColumnNames()) {
        if (const auto &spec = m_grid->column(name).spec(); spec->isCheckBox() && spec->editable)
            return name;
    }
    throw Error(m_grid->objectName() + " has nothing to tick");
}

bool GridDriver::isTicked(int row, const QString &column) const
{
    const QString name = tickColumn(column);
    return name.isEmpty() ? m_grid->isSelected(rowAt(row)) : rowAt(row).flag(m_grid->column(name).field());
}

GridDriver &GridDriver::setTicked(int row, const QString &column, bool ticked)
{
    // A click toggles the box, so it is made only when the state differs from the one wanted.
    return isTicked(row, column) == ticked ? *this : click(row, tickColumn(column));
}

GridDriver &GridDriver::tickAll(const QString &column)
{
    return clickHeader(tickColumn(column));
}

} // namespace quvex::test
