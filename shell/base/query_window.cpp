/*
 * Runs the queries of a list window and keeps its grids in step. A query marks every list as out
 * of date and reads the one on show; the others are read when their tab comes to the front or
 * their rows are analysed. Each loaded list then passes its focused row to its details, which load
 * the same way, so a change of row runs down the whole chain. While a list loads, its m_loading
 * flag holds back focus events and further queries.
 */
#include "shell/base/query_window.h"

#include "shell/helpers/exports.h"
#include "shell/session/status.h"

#include <QScopedValueRollback>

namespace quvex {

QueryList::QueryList(Form &form, const QString &gridName, const GridColumns &columns)
    : data(gridName), grid(form.add(new DataGrid(gridName, &data, columns), gridName))
{
    grid->onRowFocused([this](const DataRow &) {
        // Opening the data can move the focus several times. load() calls followFocus() itself at
        // the end, so the details are read for the final row and not for those in between.
        if (!m_loading)
            followFocus();
    });
}

QueryList &QueryList::titled(const QString &title)
{
    // Read while lists() builds the layout, so a title set after that does not show.
    m_title = title;
    return *this;
}

QueryList &QueryList::keyedBy(const QString &field)
{
    m_keyField = field;
    return *this;
}

QueryList &QueryList::onLoaded(Handler handler)
{
    m_onLoaded = std::move(handler);
    return *this;
}

QueryList &QueryList::onRowFocused(RowAction action)
{
    m_onRowFocused = std::move(action);
    return *this;
}

void QueryList::load(const Sql &statement, bool keepPosition)
{
    try {
        const QScopedValueRollback loading(m_loading, true);
        // Taken before the data is reopened, while the grid still has the old rows.
        const GridPosition position = grid->position(m_keyField);
        // A head without a focused row passes an empty statement. The detail then closes, and its
        // own details close in turn through followFocus().
        if (statement.isEmpty())
            data.close();
        else
            data.open(statement);
        // Comes after open(), so a list whose query failed stays out of date and is read again
        // when its tab is next shown.
        m_outOfDate = false;
        if (m_onLoaded && data.isOpen())
            m_onLoaded();
        if (keepPosition)
            grid->restorePosition(position);
    } catch (...) {
        followFocus(); // no details of a row that has gone
        throw;
    }
    followFocus();
}

void QueryList::followFocus()
{
    // The user may move on while the server answers, and then the details are read again.
    const QScopedValueRollback loading(m_loading, true);
    DataRow followed;
    // If the user goes from row A to row B while A's details load, the focus handler ignores the
    // move because m_loading is set. The comparison at the end notices it and reads the details
    // again for B.
    do {
        followed = row();
        for (QueryList *detail : m_details)
            detail->load(followed ? detail->m_detailQuery(followed) : Sql(), false);
    } while (row() != followed);
    // Stands behind the loop, so the handler gets the row that the details belong to, not one that
    // was passed over.
    if (m_onRowFocused)
        m_onRowFocused(followed);
}

QueryWindow::QueryWindow(QWidget *owner, const QString &name, const QString &caption) : Form(owner, name, caption)
{
    setDesignedSize(1184, 631);
}

QueryWindow::~QueryWindow()
{
    // The grids outlive the lists, whose handlers they hold.
    for (const QueryList &list : m_all)
        list.grid->setTable(nullptr);
    // The tab widget outlives the lists too. A currentChanged during its destruction would
    // otherwise reach shownList() when they are gone.
    if (m_pages)
        m_pages->disconnect(this);
}

void QueryWindow::runQuery()
{
    load(false);
}

void QueryWindow::refresh()
{
    load(true);
}

void QueryWindow::load(bool keepPosition)
{
    QueryList &shown = shownList();
    if (shown.m_loading)
        return;
    // Before the statement is asked for, since that may be built from the date editors.
    catchUpWithToday();
    // The query may refuse by throwing. At this point no list is marked yet, so the window stays
    // as it was.
    const Sql statement = shown.m_query();
    const Busy busy("正在查询 ...");
    for (QueryList *list : m_lists)
        list->m_outOfDate = true;
    shown.load(statement, keepPosition);
}

QueryList &QueryWindow::upToDate(QueryList &list)
{
    if (list.m_outOfDate && !list.m_loading) {
        catchUpWithToday();
        const Sql statement = list.m_query();
        const Busy busy("正在查询 ...");
        list.load(statement, false);
    }
    return list;
}

QueryList &QueryWindow::addList(const QString &gridName, const GridColumns &columns, std::function<Sql()> query)
{
    // m_all is a std::list because its elements never move: m_lists, m_details, the grid handlers
    // and the callers' references all point at them.
    QueryList &list = m_all.emplace_back(*this, gridName, columns);
    list.m_query = std::move(query);
    m_lists.push_back(&list);
    return list;
}

QueryList &QueryWindow::addDetail(QueryList &head, const QString &gridName, const GridColumns &columns,
                                  std::function<Sql(const DataRow &)> query)
{
    QueryList &detail = m_all.emplace_back(*this, gridName, columns);
    detail.m_detailQuery = std::move(query);
    head.m_details.push_back(&detail);
    return detail;
}

QueryList &QueryWindow::shownList() const
{
    // Tabs stand in the order of m_lists, so the index fits both. An index of -1, when no tab is
    // current, becomes 0.
    return *m_lists.at(m_pages ? size_t(std::max(0, m_pages->currentIndex())) : 0);
}

Handler QueryWindow::withFocusedRow(RowAction action) const
{
    return [this, action = std::move(action)] {
        if (const DataRow row = focusedRow())
            action(row);
    };
}

DateRange QueryWindow::dateRange(const QString &caption, int daysBack)
{
    const QDate today = this->today();
    const DateRange range{dateEdit("dtpBegin", caption)->neverEmpty()->initially(today.addDays(-daysBack)),
                          dateEdit("dtpEnd", "至")->neverEmpty()->initially(today)};
    m_daysBack.push_back({range, daysBack, today});
    return range;
}

void QueryWindow::catchUpWithToday()
{
    const QDate today = this->today();
    for (DaysBack &set : m_daysBack) {
        if (set.today == today)
            continue;
        // With 7 days back, a window opened on the 10th shows the 3rd to the 10th. On the 11th an
        // untouched range becomes the 4th to the 11th, while one that the user set to begin on the
        // 1st stays as it is.
        if (set.range.last() == set.today && set.range.first() == set.today.addDays(-set.days)) {
            set.range.begin->setDate(today.addDays(-set.days));
            set.range.end->setDate(today);
        }
        set.today = today;
    }
}

Edit *QueryWindow::billNumberEdit(const QString &name, const QString &caption)
{
    return edit(name, caption)->accepts("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")->upperCase();
}

Handler QueryWindow::requery()
{
    return [this] { runQuery(); };
}

Button *QueryWindow::queryButton(const QString &name, const QString &caption)
{
    return button(name, caption, requery())->primary();
}

Button *QueryWindow::exportButton(const QString &name, const QString &caption)
{
    return button(name, caption, [this] { exportList(); });
}

void QueryWindow::exportList(const QString &defaultName)
{
    ExportGridToXlsx(shownList().grid, defaultName.isEmpty() ? caption() : defaultName);
}

void QueryWindow::analyse(QueryList &list, const Analysis &analysis)
{
    MemoryTable shown;
    upToDate(list).grid->copyShownRowsTo(shown);
    ShowDataAnalysis(shown, analysis);
}

void QueryWindow::arrange(LayoutItem::List filters, LayoutItem::List buttons, LayoutItem::List below)
{
    Column content{bar(filters, buttons), Grow{lists()}};
    for (const LayoutItem &item : below)
        content.add(item);
    setContent(content);
}

LayoutItem QueryWindow::bar(LayoutItem::List filters, LayoutItem::List buttons)
{
    const Flow flow(filters);
    queryOnEnter(flow);
    ToolBar bar{Grow{flow}};
    for (const LayoutItem &button : buttons)
        bar.add(button);
    return bar;
}

void QueryWindow::queryOnEnter(const LayoutItem &filter)
{
    Editor *editor = Editor::of(filter.widget);
    // `editor` is null for an item that holds no editor, such as a row; its children are visited
    // below.
    if (editor && (editor->kind() == Editor::Kind::Edit || editor->kind() == Editor::Kind::Lookup))
        editor->addHandler(Editor::Event::Enter, requery());
    for (const LayoutItem &child : filter.children)
        queryOnEnter(child);
}

LayoutItem QueryWindow::lists()
{
    // m_pages stays null here, which shownList() takes to mean the first list.
    if (m_lists.size() == 1)
        return withDetails(*m_lists.front());
    m_pages = tabs("pages");
    // Lists start out as not out of date, so changing tabs before the first query reads nothing.
    on(m_pages, &QTabWidget::currentChanged, [this] { upToDate(shownList()); });
    Tabs pages(m_pages, {});
    for (const QueryList *list : m_lists)
        pages.add(Page{list->m_title, {withDetails(*list)}});
    return pages;
}

LayoutItem QueryWindow::withDetails(const QueryList &list)
{
    if (list.m_details.empty())
        return list.grid;
    LayoutItem details = Tabs(LayoutItem::List{});
    for (const QueryList *detail : list.m_details)
        details.add(Page{detail->m_title, {withDetails(*detail)}});
    // A single detail replaces the tabs built above, with a frame if it has a title and bare if
    // not. withDetails() calls itself, so a detail can be the head of further ones.
    if (const QueryList &only = *list.m_details.front(); list.m_details.size() == 1)
        details = only.m_title.isEmpty() ? withDetails(only) : Group{only.m_title, {withDetails(only)}};
    return SplitColumn{Grow{list.grid, 3}, Grow{details, 2}};
}

} // namespace quvex
