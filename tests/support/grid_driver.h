#pragma once

#include <QKeySequence>
#include <QStringList>
#include <QVariant>

namespace quvex {
class DataGrid;
class DataRow;
} // namespace quvex

namespace quvex::test {

/// Works a grid or a tree as its user does, with real key and mouse events, and reads what the user would read.
/// Rows count as they are shown, from 0. What the user could not do (type into a locked cell, go to a row that is
/// not there) throws, and so fails the test.
///
///     lines.focusRow("SteelCode", "P20").type("Qty", 3);
///     EXPECT_EQ(lines.footer("Weight"), "9.42");
class GridDriver
{
public:
    explicit GridDriver(DataGrid *grid);

    DataGrid *operator->() const { return m_grid; }

    int rowCount() const;
    int focusedRow() const;
    /// A check box reads "是" or "否".
    QString cell(int row, const QString &column) const;
    /// Of the focused row.
    QString cell(const QString &column) const { return cell(focusedRow(), column); }
    QStringList column(const QString &column) const;
    QString footer(const QString &column) const;
    /// Of the visible columns, from left to right.
    QStringList captions() const;
    /// -1 when no row reads so.
    int findRow(const QString &column, const QVariant &text) const;
    bool isEditable(int row, const QString &column) const;
    /// What the drop-down list of the focused row's cell offers, by its first column.
    QStringList choices(const QString &column);

    GridDriver &focusRow(int row);
    GridDriver &focusRow(const QString &column, const QVariant &text);
    GridDriver &click(int row, const QString &column, Qt::KeyboardModifiers modifiers = {});
    GridDriver &doubleClick(int row, const QString &column);
    GridDriver &clickHeader(const QString &column, Qt::KeyboardModifiers modifiers = {});
    GridDriver &drag(int row, const QString &column, int ontoRow);
    /// Drags a column by its header to just before another.
    GridDriver &moveColumn(const QString &column, const QString &before);
    /// Chooses from the menu of a right click, by the start of the item's caption or by its name.
    GridDriver &chooseFromMenu(const QString &item);

    /// Replaces the cell's text and presses Enter; the focus then goes back to the row if Enter has left it.
    GridDriver &type(int row, const QString &column, const QVariant &text);
    GridDriver &type(const QString &column, const QVariant &text) { return type(focusedRow(), column, text); }
    /// Types wherever the focus is and leaves the text pending. Chinese comes as from an input method.
    GridDriver &typeKeys(const QString &text);
    GridDriver &press(const QKeySequence &key);

    /// Clicks the row's box unless it is as wanted. Without a column, the first check box that the user can change.
    GridDriver &tick(int row, const QString &column = {}) { return setTicked(row, column, true); }
    GridDriver &untick(int row, const QString &column = {}) { return setTicked(row, column, false); }
    /// Clicks the box in the header.
    GridDriver &tickAll(const QString &column = {});
    bool isTicked(int row, const QString &column = {}) const;

private:
    DataRow rowAt(int row) const;
    QString tickColumn(const QString &column) const;
    GridDriver &setTicked(int row, const QString &column, bool ticked);
    void takeFocus();
    QPoint bringIntoView(int row, const QString &column);
    void scrollTo(const QString &column);

    DataGrid *m_grid;
};

} // namespace quvex::test
