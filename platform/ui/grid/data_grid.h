#pragma once

#include "platform/ui/grid/grid_column.h"

#include <QAbstractScrollArea>

class QMenu;

namespace quvex {

/// Where the user was in a grid.
struct GridPosition
{
    int row = -1; ///< Among the shown rows.
    int top = 0;
    QString keyField = {};
    QVariant key = {};
};

/// The grid of every window: a view of a MemoryTable whose focused row is the table's cursor.
///
///     auto *grid = new DataGrid("tbLine", &m_lines, {col("LineNo", "行").count(), col("Qty", "件数").spin().sum()});
///
/// Sorting, filters and groups belong to the view and leave the table as it is. Only what is on screen is drawn.
/// Columns are known by their names, which are their fields' unless said otherwise.
class DataGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Selection {
        Cell,      ///< One row, and a focused cell in it.
        Row,       ///< One row, with no cell marked.
        MultiRow,  ///< Rows chosen with Ctrl and Shift.
        CheckBoxes ///< A box before each row and one in the header.
    };

    /// What the user may do to the view. Everything is allowed at first.
    enum Feature { Sorting = 1, Filtering = 2, Grouping = 4, ColumnMoving = 8, ColumnChooser = 16 };
    Q_DECLARE_FLAGS(Features, Feature)

    explicit DataGrid(const QString &name, MemoryTable *table = nullptr, const GridColumns &columns = {},
                      QWidget *parent = nullptr);
    ~DataGrid() override;

    MemoryTable *table() const;
    /// The grid does not own the table; either may go first.
    void setTable(MemoryTable *table);

    // Columns

    /// A layout that the user has made or that was restored also applies to the new columns.
    void setColumns(const GridColumns &columns);
    GridColumn &addColumn(const GridColumn &column);
    /// One read-only column for each field of the table, headed by its label.
    void createColumnsFromFields();
    bool hasColumn(const QString &name) const;
    /// Raises Error when there is none.
    GridColumn &column(const QString &name) const;
    /// In their present order.
    QStringList columnNames() const;
    QStringList visibleColumnNames() const;

    // Look and behaviour

    void setSelection(Selection selection);
    Selection selection() const;
    void disable(Features features);
    /// For lines whose order has a meaning: no sorting, filtering or grouping by the user.
    void fixRowOrder();
    void setHeaderVisible(bool visible);
    /// Whether columns that together are narrower than the grid grow to fill it. They do at first.
    void setStretchColumns(bool stretch);
    /// A column's own style goes before the row's.
    void setRowStyle(RowStyle style);
    /// Keeps the find box open; otherwise Ctrl+F opens it.
    void showFindPanel(const QString &placeholder = QStringLiteral("输入关键字"));
    /// The menu of a right click on the rows; shown when it has items. The clicked cell gets the focus first.
    QMenu *contextMenu();
    /// Draws anew, footer included, after something that styles, texts or tests depend on has changed.
    void refresh();

    // Handlers. They may show messages and throw; the grid reports the error.

    /// For the columns that have no handler of their own. Also Enter in a grid that is not being edited.
    void onDoubleClick(RowAction action);
    /// The cursor came to another row, or the table was loaded. The row is false when there is none. Each call
    /// adds a handler.
    void onRowFocused(RowAction action);
    /// After the column's own onEdited().
    void onCellEdited(std::function<void(const DataRow &, const QString &column)> action);
    /// A key of the grid and its cell editor, which goes before their own use of it. What was typed is stored first.
    void onKey(const QKeySequence &key, std::function<void()> action);
    /// Lets the user drag a row by its cell in `handleColumn` onto another row. Only rows that pass `movable` can be
    /// dragged or dropped on. Moving the rows is up to `dropped`.
    void onRowDropped(const QString &handleColumn, RowTest movable,
                      std::function<void(const DataRow &dragged, const DataRow &target)> dropped);

    // The rows as shown: those that pass the filters, in the grid's order, collapsed or not

    int shownRowCount() const;
    DataRow shownRow(int index) const;
    std::vector<DataRow> shownRows() const;
    /// Every row of the table, also those that the filters and the find panel hide, in the grid's order.
    std::vector<DataRow> allRowsInOrder() const;
    /// Opens `target` with the table's fields and the shown rows, as for printing what the user sees.
    void copyShownRowsTo(MemoryTable &target) const;
    QString cellText(const DataRow &row, const QString &column) const;

    /// Column names separated by ";", each with ":D" for descending.
    void sortBy(const QString &columns);
    QString sorting() const;
    void groupBy(const QStringList &columns);
    void expandAll();
    void collapseAll();
    /// Shows only the rows whose cell reads as one of `texts`, ignoring case.
    void setColumnFilter(const QString &column, const QStringList &texts);
    /// What the column's filter drop-down offers: its texts in the rows that pass every other filter.
    QStringList filterChoices(const QString &column) const;
    /// Shows only the rows that hold each word of `text` in some visible column.
    void setFindText(const QString &text);
    void clearFilters();

    // Focus

    /// The table's current row; no row when the filters hide it.
    DataRow focusedRow() const;
    /// Among the shown rows, or -1.
    int focusedRowIndex() const;
    /// Stops at the first or last row.
    void focusRow(int index);
    QString focusedColumn() const;
    /// Neither of these two takes the keyboard focus; setFocus() does.
    void focusColumn(const QString &column);
    void focusCell(const DataRow &row, const QString &column);
    /// Whether the keyboard focus is in the grid or its cell editor.
    bool containsFocus() const;
    /// Puts the focused cell's text on the clipboard, as Ctrl+C does.
    void copyCell() const;

    /// With a `keyField`, restoring looks for the same key first, then falls back on the row's index.
    GridPosition position(const QString &keyField = {}) const;
    void restorePosition(const GridPosition &position);

    // Selection. Without several rows to choose, the selection is the focused row.

    /// In the grid's order. A row that a filter hides is no longer selected.
    std::vector<DataRow> selectedRows() const;
    std::vector<DataRow> selectedRowsInTickOrder() const;
    bool isSelected(const DataRow &row) const;
    void setSelected(const DataRow &row, bool selected = true);
    void selectAll();
    void clearSelection();

    // Footer

    /// Sums and counts take only the rows that pass `test`.
    void sumOnly(RowTest test);
    void sumOnlyTicked(const QString &flagField);
    void sumOnlySelected();
    double footerValue(const QString &column) const;
    QString footerText(const QString &column) const;

    // Editing

    /// Switches all editable columns off and on, as the window's mode demands. On at first.
    void setEditable(bool editable);
    bool isEditable() const;
    /// A further condition on the cells of editable columns.
    void setEditableIf(std::function<bool(const DataRow &, const QString &column)> test);
    bool isCellEditable(const DataRow &row, const QString &column) const;
    /// What the focused cell would hold if what is being typed were stored now.
    QVariant pendingValue() const;
    /// Stores what is being typed and runs its handlers; false when it is refused. Leaving the cell or the grid and
    /// pressing a function key do so by themselves.
    bool commitEdit();
    void cancelEdit();

    // Layout: order, widths and visibility of the columns, sorting, groups and filters, all by column name

    QByteArray saveLayout() const;
    /// False, and no change, when `layout` is unreadable. Columns that it does not name keep their place.
    bool restoreLayout(const QByteArray &layout);

    /// Keeps the present layout from applying to columns that are set later.
    void forgetLayout();

    /// Writes the shown rows, every group expanded, with the formats of the grid. Raises Error when it cannot.
    void exportToXlsx(const QString &path) const;

    /// Where a cell and a column's header are, in the coordinates of viewport() and of header(). The empty name
    /// stands for the boxes of the check-box selection.
    QRect cellRect(const DataRow &row, const QString &column) const;
    QRect headerRect(const QString &column) const;
    QWidget *header() const;

    /// The size that shows every column and so many lines.
    QSize sizeForLines(int lines) const;
    QSize sizeHint() const override;

    struct Private;

signals:
    /// The user moved, resized, hid or showed a column.
    void layoutChanged();
    /// The user changed the sorting or the groups.
    void sortingChanged();
    void selectionChanged();
    void focusedColumnChanged(const QString &column);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

    std::unique_ptr<Private> d;
};

/// Brings the grid back to where it was when the scope ends: `KeepPosition keep(grid, "Id"); reload();`
class KeepPosition
{
public:
    [[nodiscard]] explicit KeepPosition(DataGrid *grid, const QString &keyField = {});
    ~KeepPosition();
    Q_DISABLE_COPY_MOVE(KeepPosition)

private:
    DataGrid *m_grid;
    GridPosition m_position;
};

} // namespace quvex

// Outside the namespace, where it would hide the operators of Qt's own flags and keys.
Q_DECLARE_OPERATORS_FOR_FLAGS(quvex::DataGrid::Features)
