#pragma once

#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/grid_rows.h"

#include <QHash>
#include <QPointer>

#include <list>
#include <optional>

class QLabel;
class QLineEdit;

namespace quvex {

class CellEditor;
class GridHeader;

/// The widths of texts in a widget's font, as `measure` finds them. Shaping text is slow, and a grid measures the same
/// texts again and again, at every load and after every save.
class TextWidths
{
public:
    using Measure = int (*)(const QFontMetrics &metrics, const QString &text);
    explicit TextWidths(Measure measure) : m_measure(measure) {}

    int of(const QWidget &widget, const QString &text) const;

    /// The widths that one measure found with one font, shared by every grid, since windows open again and again on
    /// the same texts.
    struct Known
    {
        Measure measure;
        QFont font;
        int dpi;
        QHash<QString, int> widths;
    };

private:
    Measure m_measure;
    mutable Known *m_known = nullptr;
    mutable QFont m_font;
};

/// The inside of a DataGrid. Changes only note what is out of date; settle() catches up once, before the next paint
/// or question, so that a loop over a thousand rows costs the grid nothing.
struct DataGrid::Private
{
    enum Stale { Columns = 1, Rows = 2, Totals = 4, Widths = 8, Geometry = 16, Cursor = 32 };

    static constexpr int cellPadding = 6;
    static constexpr int indent = 18;
    static constexpr int buttonWidth = 18;

    struct Hit
    {
        int node = -1;
        DataRow row = {}; ///< No row on a group's heading.
        ColumnPtr column = {};
    };

    struct RowDragging
    {
        QString handleColumn;
        RowTest movable;
        std::function<void(const DataRow &, const DataRow &)> dropped;
        DataRow dragged = {};
        DataRow target = {};
    };

    explicit Private(DataGrid *grid);

    // Keeping up with the table: grid_state.cpp
    void watchTable();
    void forgetRows();
    void invalidate(int what);
    /// For a change that shows in no other row than the focused one.
    void invalidateFocusedRow(int what);
    void valuesChanged(bool inFocusedRowOnly);
    void settle();
    void cursorMoved();
    void announceFocusedRow();
    /// After a change of sorting, groups or filters.
    void viewChanged();
    DataRow rowOf(RowId id) const { return table ? table->rowById(id) : DataRow(); }
    DataRow current() const { return table ? table->current() : DataRow(); }
    int nodeOf(const DataRow &row) const { return row ? rows.nodeOf(row.rowId()) : -1; }
    int lineOf(const DataRow &row) const { return rows.lineOf(nodeOf(row)); }
    ColumnPtr requireColumn(const QString &name) const;
    double total(const ColumnSetup &column, std::span<const RowId> ids) const;
    double footerValue(const ColumnSetup &column);
    QString footerText(const ColumnSetup &column) { return column.totalText(footerValue(column)); }
    CellLook lookOf(const DataRow &row, const ColumnSetup &column, const CellLook &rowLook) const;
    bool hasManySelected() const { return selection == Selection::MultiRow || selection == Selection::CheckBoxes; }
    void select(std::vector<RowId> ids);

    // Where things are: grid_geometry.cpp
    void fitColumns(bool toAllRows);
    bool fitStillHolds() const;
    /// A row of a column that is worth measuring, with its text, which is formatted only once.
    struct SampledCell
    {
        DataRow row;
        QString text;
    };
    /// The cells of a column that are worth measuring, found when first asked for.
    using RowSample = std::function<const std::vector<SampledCell> &()>;
    bool fitDecimals(ColumnSetup &column, bool toAllRows, const RowSample &sample);
    int contentWidth(const ColumnPtr &column, const DataRow &row) const;
    int contentWidth(const ColumnPtr &column, const DataRow &row, const QString &text) const;
    /// The room that a cell's text takes. Shaping text is slow and a grid shows the same texts again and again, so
    /// the widths are kept for the font that measured them.
    int textWidth(const ColumnSetup &column, const QString &text) const;
    std::vector<RowId> widestRows(const ColumnSetup &column) const;
    void layOutColumns();
    void layOutBands();
    bool placeScrollBars();
    /// As settle(), leaving the scroll bars where they are.
    void settleToPaint();
    void viewportResized(QSize before);
    int pageLines() const;
    int indentOf(int node, const ColumnPtr &column) const;
    QRect rectOf(int line, const ColumnSetup &column) const;
    QRect buttonRect() const;
    Hit hitAt(QPoint position) const;
    void scrollToLine(int line);
    void scrollToColumn(const ColumnPtr &column);

    // grid_painting.cpp
    void schedulePainting();
    void paintRows(const QRect &exposed);
    void paintRow(QPainter &painter, int line);
    void paintGroup(QPainter &painter, int line);
    void paintCell(QPainter &painter, int line, const ColumnPtr &column, const CellLook &look);
    void paintCurrentRow(QPainter &painter);
    void paintFocusedCell(QPainter &painter);
    void paintFooter();

    // Keys and mouse: grid_input.cpp
    bool keyPressed(QKeyEvent *event);
    bool claimsKey(QKeyEvent *event);
    bool navigate(QKeyEvent *event);
    bool moveOn(int step);
    void leave(bool forwards);
    void moveLines(int from, int count, Qt::KeyboardModifiers modifiers);
    void moveSideways(int step);
    void goTo(const DataRow &row, const ColumnPtr &column, Qt::KeyboardModifiers modifiers = {});
    void setFocusedColumn(const ColumnPtr &column);
    void extendSelection(const DataRow &row, Qt::KeyboardModifiers modifiers);
    void toggleNode(int node);
    bool activate();
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased();
    void showCellTip(QHelpEvent *event);

    // grid_editing.cpp
    void createEditor();
    void syncEditor();
    bool hasEditableCells() const;
    bool canEdit(const DataRow &row, const ColumnSetup &column) const;
    bool commit();
    bool store(const DataRow &row, const ColumnPtr &column, const QVariant &value);
    void runEditHandlers(const DataRow &row, const ColumnPtr &column);
    void pressButton(int step);
    bool isTicked(const DataRow &row, const ColumnSetup &column) const;
    Qt::CheckState headerTick(const ColumnSetup &column);
    bool toggleTick(const DataRow &row, const ColumnPtr &column);
    void toggleAllTicks(const ColumnPtr &column);

    // What the user does to the view: grid_menus.cpp
    void createBands();
    void headerClicked(const ColumnPtr &column, Qt::KeyboardModifiers modifiers);
    void userSorted(const QList<GridRows::SortColumn> &sorting, const QStringList &groups);
    void userResized(const ColumnPtr &column, int width);
    void userMoved(const ColumnPtr &column, const ColumnPtr &onto);
    void userChangedLayout();
    void showHeaderMenu(const ColumnPtr &column, QPoint position);
    void showFilterList(const ColumnPtr &column);
    void showColumnChooser(QPoint position);
    void showContextMenu(QContextMenuEvent *event);
    void openFindBox();
    QString filterSummary() const;

    DataGrid *const q;
    QPointer<MemoryTable> table;
    std::list<GridColumn> declared;
    ColumnList columns;
    ColumnList shown; ///< The visible ones.
    GridRows rows;

    int stale = 0;
    bool allRowsLookStale = true;
    bool settling = false;
    bool painting = false;
    TextWidths textWidths{
        [](const QFontMetrics &metrics, const QString &text) { return metrics.horizontalAdvance(text); }};
    bool tableIsResetting = false;
    int generation = -1;
    /// What the columns were last fitted to all rows with, as long as no fit has come since.
    struct FullFit
    {
        QFont font;
        DataRow focused;
    };
    std::optional<FullFit> fittedToAllRows;
    QHash<const ColumnSetup *, double> totals;
    QHash<const ColumnSetup *, Qt::CheckState> headerTicks;

    Selection selection = Selection::Cell;
    Features features = Sorting | Filtering | Grouping | ColumnMoving | ColumnChooser;
    int lineHeight = 23;
    int columnsWidth = 0;
    bool stretch = true;
    bool userSized = false; ///< Widths that the user has set are not stretched.
    bool findStaysOpen = false;
    bool editable = true;
    QByteArray userLayout; ///< For columns that are built later.

    ColumnPtr focusedColumn;
    DataRow cursorRow;
    int cursorGeneration = -1;
    std::optional<DataRow> announcedRow;
    DataRow anchorRow; ///< Where a selection with Shift starts.
    bool userIsMoving = false;
    std::vector<RowId> selected; ///< In the order of ticking.
    QSet<RowId> selectedSet;

    RowStyle rowStyle;
    RowTest summed;
    std::function<bool(const DataRow &, const QString &)> editableIf;
    RowAction onDoubleClick;
    QList<RowAction> onRowFocused;
    std::function<void(const DataRow &, const QString &)> onCellEdited;
    QList<std::pair<QKeySequence, std::function<void()>>> keys;
    std::optional<RowDragging> dragging;

    GridHeader *header = nullptr;
    QWidget *footer = nullptr;
    QLineEdit *findBox = nullptr;
    QLabel *filterNote = nullptr;
    CellEditor *editor = nullptr;
    QMenu *menu = nullptr;
};

} // namespace quvex
