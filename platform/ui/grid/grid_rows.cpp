/*
 * Turns the rows of a table into the lines that a grid shows. arrange() takes the rows that pass
 * the filters and the find text, sorts them into m_order, nests them as groups or a tree in
 * m_nodes, and lists the unfolded nodes in m_lines. Parents stand before their children in
 * m_nodes, so a branch is a plain range that ends at `end`. Folding rebuilds only m_lines, while a
 * change to sorting, groups, filters or find text takes effect with the next arrange().
 */
#include "platform/ui/grid/grid_rows.h"

#include "platform/data/memory_table.h"

namespace quvex {

// The table is kept as a plain pointer and used by later calls, so it must outlive them or be
// replaced by another arrange(). A null table gives empty lists.
void GridRows::arrange(const MemoryTable *table, const ColumnList &columns)
{
    m_table = table;
    m_columns = columns;
    m_groupColumns.clear();
    for (const QString &name : std::as_const(groups)) {
        // Names that match no bound column are passed over, and a tree gets no group columns at
        // all.
        if (const ColumnPtr column = columns.find(name); column && column->isBound() && !isTree())
            m_groupColumns.push_back(column);
    }

    m_order = passing();
    m_nodes.clear();
    m_nodes.reserve(m_order.size());
    if (!m_order.empty()) {
        sort();
        // A tree whose table lacks either field falls through to buildGroups(), which without
        // group columns makes a flat list.
        if (isTree() && table->hasField(idField) && table->hasField(parentField))
            buildTree();
        else
            buildGroups();
    }

    // Indexed by row id, with -1 for rows that were filtered out. If rows 2 and 7 pass, it has 8
    // places.
    m_nodeOfRow.assign(m_order.empty() ? 0 : size_t(std::ranges::max(m_order)) + 1, -1);
    // Walking backwards, each node's end is final before it is handed to its parent. For a group
    // at 0 with rows at 1 and 2, row 2 ends at 3 and passes 3 on to the group.
    for (int index = int(m_nodes.size()) - 1; index >= 0; --index) {
        Node &node = m_nodes[size_t(index)];
        node.end = std::max(node.end, index + 1);
        if (node.parent >= 0)
            m_nodes[size_t(node.parent)].end = std::max(m_nodes[size_t(node.parent)].end, node.end);
        // A group node carries the id of its first row, which must lead to the row's own node
        // instead.
        if (!node.isGroup)
            m_nodeOfRow[size_t(node.row)] = index;
    }
    listLines();
}

// True when editing a value could move a row, or make it appear or vanish.
bool GridRows::dependsOnValues() const
{
    return !sorting.isEmpty() || !groups.isEmpty() || !filters.isEmpty() || !findText.isEmpty() || isTree();
}

// A row must pass every filter, except that of `exceptColumn`. A filter on an unknown column is
// ignored.
std::vector<RowId> GridRows::passing(const QString &exceptColumn) const
{
    if (!m_table)
        return {};
    std::vector<RowId> rows = m_table->rowIds();
    for (const auto &[name, texts] : filters.asKeyValueRange()) {
        const ColumnPtr column = m_columns.find(name);
        if (!column || name == exceptColumn)
            continue;
        const QSet<QString> &wanted = texts;
        std::erase_if(
            rows, [&](RowId id) { return !wanted.contains(column->cellText(m_table->rowById(id)).toCaseFolded()); });
    }
    keepFound(rows);
    return rows;
}

// Each word must be found somewhere in the row, but different words may be found in different
// columns.
void GridRows::keepFound(std::vector<RowId> &rows) const
{
    static const QRegularExpression numberOrDate(R"(^[\d.,:/-]+$)");
    for (const QString &word : findText.simplified().split(' ', Qt::SkipEmptyParts)) {
        // Writing out every number and date is the costly part, and needless for most words.
        const bool mayBeNumber = numberOrDate.match(word).hasMatch();
        const auto holdsWord = [&](const ColumnSetup &column, RowId id) {
            if (!column.visible || column.isCheckBox())
                return false;
            if (column.showsField() && column.type == FieldType::Text)
                return m_table->column(column.fieldIndex).textView(id).contains(word, Qt::CaseInsensitive);
            // "abc" skips number and date fields, while "12-3" is looked up in their written form.
            // Columns that show no field are searched for either.
            return (mayBeNumber || !column.showsField())
                   && column.cellText(m_table->rowById(id)).contains(word, Qt::CaseInsensitive);
        };
        std::erase_if(rows, [&](RowId id) {
            return std::ranges::none_of(m_columns, [&](const ColumnPtr &column) { return holdsWord(*column, id); });
        });
    }
}

// Group columns come first so that rows of one group lie together, as buildGroups() needs. They
// run ascending unless `sorting` names them as descending. Without keys the table's order stays.
void GridRows::sort()
{
    std::vector<SortKey> keys;
    for (const ColumnPtr &column : m_groupColumns) {
        const auto sorted = std::ranges::find(sorting, column->name, &SortColumn::name);
        keys.push_back({column->fieldIndex, sorted != sorting.end() && sorted->descending});
    }
    for (const SortColumn &sorted : std::as_const(sorting)) {
        if (const ColumnPtr column = m_columns.find(sorted.name); column && column->isBound())
            keys.push_back({column->fieldIndex, sorted.descending});
    }
    if (!keys.empty())
        m_table->sortRowIds(m_order, keys);
}

// Keeps the path of open groups and starts new ones where a row's texts differ from it. Groups
// store their first row, from which groupText() reads the title again.
void GridRows::buildGroups()
{
    const int levels = int(m_groupColumns.size());
    std::vector<int> open;
    QStringList openTexts;
    for (int shown = 0; shown < int(m_order.size()); ++shown) {
        const RowId row = m_order[size_t(shown)];
        for (int level = 0; level < levels; ++level) {
            const QString text = m_groupColumns[size_t(level)]->cellText(m_table->rowById(row));
            if (level < openTexts.size() && openTexts[level].compare(text, Qt::CaseInsensitive) == 0)
                continue;
            // Closes this level and all below it. Sorted by city and year, Oslo 2023, Oslo 2024
            // and Rome 2024 give two city and three year groups: the second 2024 opens anew
            // because Rome closed the first.
            open.resize(size_t(level));
            openTexts.resize(level);
            m_nodes.push_back({row, level, open.empty() ? -1 : open.back(), 0, shown, true});
            open.push_back(int(m_nodes.size()) - 1);
            openTexts.append(text);
        }
        m_nodes.push_back({row, levels, open.empty() ? -1 : open.back(), 0, shown, false});
    }
}

// Refills m_order in depth-first order, so that a branch is one stretch of it. Siblings keep the
// sorted order.
void GridRows::buildTree()
{
    const DataColumn &ids = m_table->column(idField);
    const DataColumn &parentIds = m_table->column(parentField);
    const std::vector<RowId> rows = std::exchange(m_order, {});
    QSet<QString> present;
    QHash<QString, std::vector<RowId>> children;
    for (RowId row : rows) {
        present.insert(ids.text(row));
        if (!parentIds.isNull(row))
            children[parentIds.text(row)].push_back(row);
    }

    QSet<RowId> placed;
    const auto placeBranch = [&](RowId root) {
        // A list of waiting rows instead of recursion, so a deep tree cannot exhaust the call
        // stack.
        std::vector<std::pair<RowId, int>> waiting{{root, -1}};
        while (!waiting.empty()) {
            const auto [row, parent] = waiting.back();
            waiting.pop_back();
            // Places each row once, which also ends the walk in a cycle.
            if (placed.contains(row))
                continue;
            placed.insert(row);
            m_nodes.push_back({row, parent < 0 ? 0 : node(parent).depth + 1, parent, 0, int(m_order.size()), false});
            m_order.push_back(row);
            const std::vector<RowId> own = children.take(ids.text(row));
            // Pushed in reverse, because the last one in is taken first.
            for (auto child = own.rbegin(); child != own.rend(); ++child)
                waiting.emplace_back(*child, int(m_nodes.size()) - 1);
        }
    };
    for (RowId row : rows) {
        // A row whose parent was filtered out becomes a root instead of vanishing with it.
        if (parentIds.isNull(row) || !present.contains(parentIds.text(row)))
            placeBranch(row);
    }
    // What no root leads to hangs in a cycle.
    std::ranges::for_each(rows, placeBranch);
}

// A folded branch is skipped by jumping to its end. The indexes come out ascending, which the
// binary search in lineOf() relies on.
void GridRows::listLines()
{
    m_lines.clear();
    for (int index = 0; index < int(m_nodes.size());) {
        m_lines.push_back(index);
        index = hasChildren(index) && !isExpanded(index) ? node(index).end : index + 1;
    }
}

int GridRows::nodeOf(RowId row) const
{
    return row >= 0 && row < int(m_nodeOfRow.size()) ? m_nodeOfRow[size_t(row)] : -1;
}

// Includes the rows of inner groups and folded branches. A tree row counts itself, and a row
// without children gives just itself.
std::span<const RowId> GridRows::rowsUnder(int index) const
{
    const int first = node(index).shownIndex;
    const int last = node(node(index).end - 1).shownIndex;
    return std::span(m_order).subspan(size_t(first), size_t(last - first + 1));
}

QString GridRows::groupText(int index) const
{
    return m_groupColumns[size_t(node(index).depth)]->cellText(m_table->rowById(node(index).row));
}

QString GridRows::groupTitle(int index) const
{
    return QString("%1: %2 (%3)")
        .arg(m_groupColumns[size_t(node(index).depth)]->caption, groupText(index),
             QString::number(rowsUnder(index).size()));
}

// Returns -1 for a node inside a folded branch.
int GridRows::lineOf(int index) const
{
    const auto found = std::ranges::lower_bound(m_lines, index);
    return found != m_lines.end() && *found == index ? int(found - m_lines.begin()) : -1;
}

// Node indexes change with each arrange(), so folding is remembered by text: a tree row's id, or
// the path of group texts. The year 2024 under Oslo is "\nOslo\n2024" and stays apart from the one
// under Rome.
QString GridRows::keyOf(int index) const
{
    if (!node(index).isGroup)
        return m_table->column(idField).text(node(index).row);
    return (node(index).parent < 0 ? QString() : keyOf(node(index).parent)) + '\n' + groupText(index);
}

bool GridRows::isExpanded(int index) const
{
    // m_toggled holds the exceptions to the default. The check for empty spares building a key for
    // every node when there are none.
    return hasChildren(index) && m_expandedByDefault != (!m_toggled.isEmpty() && m_toggled.contains(keyOf(index)));
}

void GridRows::setExpanded(int index, bool expanded)
{
    if (index < 0 || !hasChildren(index) || isExpanded(index) == expanded)
        return;
    if (const QString key = keyOf(index); !m_toggled.remove(key))
        m_toggled.insert(key);
    listLines();
}

void GridRows::setAllExpanded(bool expanded)
{
    m_expandedByDefault = expanded;
    m_toggled.clear();
    listLines();
}

// Opens the ancestors but leaves the node itself as it is. The indexes stay valid on the way up
// since m_nodes does not change, and setExpanded() ignores the -1 above a root.
void GridRows::reveal(int index)
{
    while (index >= 0) {
        index = node(index).parent;
        setExpanded(index, true);
    }
}

} // namespace quvex
