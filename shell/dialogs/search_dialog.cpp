/*
 * Runs a query, shows its rows in a grid or a tree, and narrows them in memory to those whose
 * chosen column contains the typed text. The constructor builds the list from the query's fields;
 * pick() then applies the first search, shows the dialog and gives the current row. Later searches
 * run the query anew and replace the rows, so the grid has to be pointed at the new table each
 * time. The tree variant shares all of this and adds its own step through the rowsShown() hook.
 */
#include "shell/dialogs/search_dialog.h"

#include "platform/ui/form.h"
#include "platform/ui/grid/data_tree.h"
#include "platform/ui/skin.h"
#include "shell/helpers/sql.h"

#include <QRegularExpression>
#include <QSet>

namespace quvex {

namespace {

constexpr int mostRows = 200;

struct Search
{
    QString caption;
    Sql sql;
    QString columnCaptions;
    int column;
    QSize size;
};

/// What LIKE '%text%' would find: "%" and "_" are wildcards, and letter case does not count.
QRegularExpression patternOf(const QString &text)
{
    // Empty text gives an empty pattern, which matches each row. "a.b_" becomes "a\.b.", so the
    // typed dot stays a dot while the underscore stands for one character.
    QString pattern;
    for (const QChar character : text) {
        // A QChar is one UTF-16 unit, so a rare character arrives as two halves. Both are above
        // 127 and go in unescaped; a backslash between them would tear the pair apart. No
        // character with a meaning in patterns lies above 127.
        const bool isPlain = character.unicode() > 127;
        pattern += character == '%'   ? ".*"
                   : character == '_' ? "."
                   : isPlain          ? QString(character)
                                      : QRegularExpression::escape(QString(character));
    }
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
}

bool isLimited(const Sql &sql)
{
    // Line breaks and tabs become single spaces first, so a "union" at the end of a line is
    // recognised as well.
    const QString text = sql.statement().text.toUpper().simplified();
    return !text.contains("DISTINCT ") && !text.contains("UNION ");
}

/// The search tests the query's result and leaves its text alone, so joins, aliases and ORDER BY need no care.
class TSearchDlgForm : public Form
{
public:
    explicit TSearchDlgForm(const Search &search)
        : TSearchDlgForm(search, "SearchDlgForm", new DataGrid("cxGrid1"), {498, 271})
    {
    }

    std::optional<DataRow> pick()
    {
        // The first search runs here and not in the constructor: rowsShown() is virtual, and
        // during the base constructor the tree's override would not be called yet.
        searchRows();
        if (!showModal())
            return std::nullopt;
        return m_rows[m_rows->currentIndex()];
    }

protected:
    TSearchDlgForm(const Search &search, const QString &name, DataGrid *list, QSize usualSize)
        : Form(nullptr, name, search.caption), m_sql(search.sql), m_rows(query(m_sql)),
          m_list(add(list, list->objectName()))
    {
        const QStringList captions = search.columnCaptions.split(';');
        for (int index = 0; index < m_rows->fieldCount(); ++index) {
            const QString field = m_rows->field(index).name;
            // A field beyond the end of the caption list falls back to its own name: with
            // "ID;员工工号" and three fields, the third column is headed by its field name.
            const QString caption = captions.value(index, field);
            cmbSchField->addItem(caption);
            m_list->addColumn(col(field, caption).onHeaderClick([this, index] { searchIn(index); }));
        }
        // This must follow the loop, because searchIn() limits the index to the entries that the
        // combo has by then.
        searchIn(search.column);
        m_list->setSelection(DataGrid::Selection::Row);
        m_list->disable(DataGrid::ColumnMoving | DataGrid::Grouping | DataGrid::ColumnChooser);
        m_list->onDoubleClick([this](const DataRow &) { accept(); });

        setContent(Column{Row{cmbSchField, Space(4), lblPrompt, Grow{edtSearch}}, m_list,
                          Row{lblMore, Stretch{}, okButton(), cancelButton()}});
        // Width and height fall back separately. A default QSize is -1 by -1, so it takes both
        // usual values, while {600, 0} would change the width alone.
        setDesignedSize(search.size.width() > 0 ? search.size.width() : usualSize.width(),
                        search.size.height() > 0 ? search.size.height() : usualSize.height());
        edtSearch->setFocus();
    }

    virtual void rowsShown() {}

    const Sql m_sql;
    Rows m_rows;
    DataGrid *const m_list;

private:
    // Selects the column for the next search and does not filter by itself; the listed rows stay
    // until searchAgain() runs. The index is kept in range: with three fields, 7 selects the last
    // and -1 the first.
    void searchIn(int column)
    {
        cmbSchField->setItemIndex(qBound(0, column, cmbSchField->count() - 1));
        lblPrompt->setText(cmbSchField->text());
    }

    void searchAgain()
    {
        m_rows = query(m_sql);
        searchRows();
    }

    void searchRows()
    {
        const QRegularExpression pattern = patternOf(edtSearch->text());
        const int column = cmbSchField->itemIndex();
        // The pattern is not anchored, so a match anywhere in the field's text counts.
        const std::vector<DataRow> found =
            m_rows->rows([&](const DataRow &row) { return row.text(column).contains(pattern); });
        // With 350 matches of a plain query, 200 are listed and the label tells both numbers; a
        // DISTINCT or UNION query lists all 350 and leaves the label empty.
        const size_t listed = isLimited(m_sql) ? qMin<size_t>(found.size(), mostRows) : found.size();
        QSet<RowId> ids;
        for (size_t i = 0; i < listed; ++i)
            ids << found[i].rowId();
        // The set is captured by value because the filter stays with the rows after this function
        // has returned.
        m_rows->setFilter([ids](const DataRow &row) { return ids.contains(row.rowId()); });
        m_rows->first();
        // After searchAgain() the rows are a new object, so the grid must be given their table
        // again.
        m_list->setTable(&m_rows.table());
        lblMore->setText(listed < found.size() ? QString("共%1行，只列出前%2行").arg(found.size()).arg(listed) : "");
        rowsShown();
    }

    Combo *const cmbSchField =
        combo("cmbSchField", "查询字段")->pickOnly()->onChange([this] { searchIn(cmbSchField->itemIndex()); });
    Label *const lblPrompt = label("lblPrompt");
    Edit *const edtSearch = edit("edtSearch")->withButton([this] { searchAgain(); }, "search")->onEnter([this] {
        searchAgain();
        m_list->setFocus();
    });
    Label *const lblMore = label("lblMore")->colored(colors::muted);
};

class TSearchDlgTreeForm : public TSearchDlgForm
{
public:
    explicit TSearchDlgTreeForm(const Search &search)
        : TSearchDlgForm(search, "SearchDlgTreeForm", new DataTree("cxDBTreeList1"), {435, 496})
    {
        m_list->column(m_rows->field("ParentId").name).internal();
    }

private:
    // The search has just moved to the first row, so that is the one expanded; with no match there
    // is nothing to expand. The cast holds because the constructor of this class passes a DataTree
    // as the list.
    void rowsShown() override
    {
        if (!m_rows.isEmpty())
            static_cast<DataTree *>(m_list)->setExpanded(m_rows->current());
    }
};

} // namespace

std::optional<DataRow> ShowSearchDlg(const QString &caption, const Sql &sql, const QString &columnCaptions,
                                     int searchColumn, QSize size)
{
    return TSearchDlgForm({caption, sql, columnCaptions, searchColumn, size}).pick();
}

std::optional<DataRow> ShowSearchDlgTree(const QString &caption, const Sql &sql, const QString &columnCaptions,
                                         int searchColumn, QSize size)
{
    return TSearchDlgTreeForm({caption, sql, columnCaptions, searchColumn, size}).pick();
}

} // namespace quvex
