#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/analysis/data_analysis.h"
#include "shell/helpers/sql.h"

#include <list>

namespace quvex {

/// One grid of a QueryWindow, with the statement that fills it.
class QueryList
{
public:
    DataSet data;
    DataGrid *const grid;

    QueryList(Form &form, const QString &gridName, const GridColumns &columns);

    /// The caption of its tab, or of the frame around the only detail.
    QueryList &titled(const QString &title);
    /// The field by which a refresh finds the focused row again; "Id" at first.
    QueryList &keyedBy(const QString &field);
    /// After each query, before the details are read. The place to build columns from the result.
    QueryList &onLoaded(Handler handler);
    /// Once after each query, and whenever the user comes to another row. The row is false when there is none.
    QueryList &onRowFocused(RowAction action);

    /// False when there is none.
    DataRow row() const { return grid->focusedRow(); }

private:
    friend class QueryWindow;

    void load(const Sql &statement, bool keepPosition);
    void followFocus();

    QString m_title;
    QString m_keyField = QStringLiteral("Id");
    std::function<Sql()> m_query;
    std::function<Sql(const DataRow &)> m_detailQuery;
    std::vector<QueryList *> m_details;
    Handler m_onLoaded;
    RowAction m_onRowFocused;
    bool m_loading = false;
    bool m_outOfDate = false;
};

struct DateRange
{
    DateEdit *begin = nullptr;
    DateEdit *end = nullptr;

    QDate first() const { return begin->date(); }
    QDate last() const { return end->date(); }
    /// Both editors, for a filter bar.
    operator LayoutItem() const { return Row{begin, end}; }
};

/// A list or a report: filters and buttons above, and below them one grid, several on tabs, or a head with its
/// details. A window declares its lists, then calls arrange(). See docs/grids.md.
class QueryWindow : public Form
{
public:
    QueryWindow(QWidget *owner, const QString &name, const QString &caption);
    ~QueryWindow() override;

    /// Reads the list on show with the present filters. Lists on other tabs follow when they are shown.
    void runQuery();
    /// The same, coming back to the row and the scroll position of before: for after a change.
    void refresh();

protected:
    // Lists

    /// `query` is asked for the statement at each query, and may refuse. Several lists become tabs.
    QueryList &addList(const QString &gridName, const GridColumns &columns, std::function<Sql()> query);
    /// A grid below `head` that is read for its focused row. Several details of one head become tabs.
    QueryList &addDetail(QueryList &head, const QString &gridName, const GridColumns &columns,
                         std::function<Sql(const DataRow &head)> query);
    /// The only list, or the one whose tab is in front.
    QueryList &shownList() const;
    DataRow focusedRow() const { return shownList().row(); }
    /// A handler for a button or menu item that works on the focused row, and does nothing without one.
    Handler withFocusedRow(RowAction action) const;
    /// Catches up with the last query, for a list whose tab has not been shown since.
    QueryList &upToDate(QueryList &list);

    // Filters. Any other editor of the form serves as well.

    /// `dtpBegin` and `dtpEnd`, from so many days ago until today. Until the user changes them, they move on with the
    /// day, so that a window left open overnight still finds today's bills.
    DateRange dateRange(const QString &caption, int daysBack);
    /// Takes the letters, digits and "-" of a bill's number, in upper case.
    Edit *billNumberEdit(const QString &name, const QString &caption);
    /// For a filter whose change runs the query: `->onChange(requery())`.
    Handler requery();

    // Buttons

    Button *queryButton(const QString &name = "btnQry", const QString &caption = "查 询(&Q)");
    Button *exportButton(const QString &name = "btnExport", const QString &caption = "导 出(&O)");
    /// Exports the list on show, under the window's caption unless a name is given.
    void exportList(const QString &defaultName = {});
    /// Opens the pivot window over the rows that `list` shows.
    void analyse(QueryList &list, const Analysis &analysis);

    /// Lays the window out. Enter in a text box or a lookup among the `filters` runs the query. `below` goes under the
    /// grids. A window of another shape places bar() and lists() itself.
    void arrange(LayoutItem::List filters, LayoutItem::List buttons, LayoutItem::List below = {});
    LayoutItem bar(LayoutItem::List filters, LayoutItem::List buttons);
    LayoutItem lists();

    /// Null unless there are several lists.
    QTabWidget *pages() const { return m_pages; }

    /// The day that the date ranges end on.
    virtual QDate today() const { return QDate::currentDate(); }

private:
    /// A range as dateRange() set it, on the day it did.
    struct DaysBack
    {
        DateRange range;
        int days = 0;
        QDate today;
    };

    void load(bool keepPosition);
    void catchUpWithToday();
    void queryOnEnter(const LayoutItem &filter);
    LayoutItem withDetails(const QueryList &list);

    std::list<QueryList> m_all;
    std::vector<QueryList *> m_lists;
    QTabWidget *m_pages = nullptr;
    std::vector<DaysBack> m_daysBack;
};

} // namespace quvex
