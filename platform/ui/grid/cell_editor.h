#pragma once

#include "platform/data/memory_table.h"
#include "platform/ui/grid/column_setup.h"

#include <QLineEdit>

namespace quvex {

class DataGrid;

/// The one editor of a DataGrid. It lies open over the focused cell whenever that cell can be edited, and keeps the
/// keyboard focus from cell to cell, so an input method never loses the first key of a word. For the same reason its
/// drop-down list takes no focus.
class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *parent);

    /// Offered each key press and shortcut override first; returns whether it took the key.
    std::function<bool(QKeyEvent *)> keyFilter;

    void open(const DataRow &row, const ColumnPtr &column);
    /// Lets go of the cell and of whatever was typed.
    void release();
    /// Shows the cell's stored value.
    void revert();
    /// Follows a change of the stored value, unless the user is typing.
    void follow();
    bool isOpen() const { return m_column != nullptr; }
    const DataRow &row() const { return m_row; }
    const ColumnPtr &column() const { return m_column; }
    bool hasTyping() const { return isOpen() && (m_typed || isListOpen()); }
    bool caretCanMove(int step) const;

    /// What has been typed or picked. Raises Error, with a text for the user, when the column cannot take it.
    QVariant typedValue() const;
    void stepBy(int step);

    bool isListOpen() const;
    void showList(const QString &filter = {});
    void hideList();

signals:
    void picked();
    void doubleClicked();
    void focusLeft();

protected:
    bool event(QEvent *event) override;

private:
    class Filter;

    bool listKeyPressed(QKeyEvent *event);
    void fillList();
    DataRow bestMatch(const QString &typed) const;
    QVariant listedValue() const;
    QVariant numberValue() const;
    QString storedText() const;

    DataRow m_row;
    ColumnPtr m_column;
    MemoryTable m_choices;
    DataGrid *m_list = nullptr;
    bool m_listIsFilled = false;
    bool m_typed = false; ///< QLineEdit forgets its own "modified" when a validator corrects the text.
};

} // namespace quvex
