/*
 * Shows the table's rows as a tree by steering the node list of DataGrid's private part, and keeps
 * no state of its own. Questions settle pending changes first, then turn a row into a node index,
 * where -1 means that the row has no node.
 */
#include "platform/ui/grid/data_tree.h"

#include "platform/ui/grid/data_grid_p.h"

namespace quvex {

DataTree::DataTree(const QString &name, MemoryTable *table, const GridColumns &columns, QWidget *parent)
    : DataGrid(name, table, columns, parent)
{
    setSelection(Selection::Row);
    disable(Grouping);
    setKeyFields("Id", "ParentId");
    d->rows.setAllExpanded(false);
}

void DataTree::setKeyFields(const QString &idField, const QString &parentField)
{
    d->rows.idField = idField;
    d->rows.parentField = parentField;
    d->invalidate(Private::Rows | Private::Widths);
}

void DataTree::setExpanded(const DataRow &row, bool expanded)
{
    // isExpanded() has to come first: it settles, so both nodeOf() calls read current nodes.
    if (isExpanded(row) != expanded && d->nodeOf(row) >= 0)
        d->toggleNode(d->nodeOf(row));
}

bool DataTree::isExpanded(const DataRow &row) const
{
    d->settle();
    const int node = d->nodeOf(row);
    return node >= 0 && d->rows.isExpanded(node);
}

int DataTree::level(const DataRow &row) const
{
    d->settle();
    const int node = d->nodeOf(row);
    return node < 0 ? 0 : d->rows.node(node).depth;
}

DataRow DataTree::parentRow(const DataRow &row) const
{
    // level() settles, and its 0 also covers a row without a node, so index -1 never reaches
    // node().
    return level(row) == 0 ? DataRow() : d->rowOf(d->rows.node(d->rows.node(d->nodeOf(row)).parent).row);
}

std::vector<DataRow> DataTree::childRows(const DataRow &row) const
{
    d->settle();
    std::vector<DataRow> children;
    const int node = d->nodeOf(row);
    // `end` lies just past a node's last descendant, so jumping there skips grandchildren: with
    // node 4 ending at 9 and child 5 at 8, the loop visits 5 and 8.
    for (int child = node + 1; node >= 0 && child < d->rows.node(node).end; child = d->rows.node(child).end)
        children.push_back(d->rowOf(d->rows.node(child).row));
    return children;
}

} // namespace quvex
