#pragma once

#include "platform/ui/grid/column_setup.h"

#include <QMap>
#include <QSet>

#include <span>

namespace quvex {

/// The grid's model: which rows of a table are shown, in what order, and under which groups or parents. It holds row
/// ids only, and knows nothing of widgets.
class GridRows
{
public:
    struct SortColumn
    {
        QString name;
        bool descending = false;
    };

    /// A row or the heading of a group. Nodes are listed parents first, as they show with everything expanded.
    struct Node
    {
        RowId row = -1; ///< For a group, its first row.
        int depth = 0;
        int parent = -1;
        int end = 0;        ///< The node after the last descendant.
        int shownIndex = 0; ///< Of `row` in order().
        bool isGroup = false;
    };

    QList<SortColumn> sorting;
    QStringList groups;
    QMap<QString, QSet<QString>> filters; ///< Case-folded cell texts by column name.
    QString findText;
    QString idField; ///< Set for a tree.
    QString parentField;

    /// Applies the settings above.
    void arrange(const MemoryTable *table, const ColumnList &columns);
    bool isTree() const { return !idField.isEmpty(); }
    /// Whether a change of values can move or hide a row.
    bool dependsOnValues() const;
    /// The table's rows that pass the find text and all filters but that of `exceptColumn`.
    std::vector<RowId> passing(const QString &exceptColumn = {}) const;

    const std::vector<RowId> &order() const { return m_order; }
    const std::vector<Node> &nodes() const { return m_nodes; }
    const Node &node(int index) const { return m_nodes[size_t(index)]; }
    /// -1 for a row that is not shown.
    int nodeOf(RowId row) const;
    bool hasChildren(int index) const { return node(index).end > index + 1; }
    std::span<const RowId> rowsUnder(int index) const;
    /// "客户: 甲公司 (12)"
    QString groupTitle(int index) const;

    /// Lines are the nodes that no collapsed ancestor hides.
    int lineCount() const { return int(m_lines.size()); }
    /// -1 outside the lines, as is the line of a hidden node.
    int nodeAt(int line) const { return line >= 0 && line < lineCount() ? m_lines[size_t(line)] : -1; }
    int lineOf(int index) const;

    bool isExpanded(int index) const;
    void setExpanded(int index, bool expanded);
    void setAllExpanded(bool expanded);
    /// Expands the node's ancestors.
    void reveal(int index);

private:
    void keepFound(std::vector<RowId> &rows) const;
    void sort();
    void buildGroups();
    void buildTree();
    void listLines();
    QString groupText(int index) const;
    /// What a node is known by from one load to the next.
    QString keyOf(int index) const;

    const MemoryTable *m_table = nullptr;
    ColumnList m_columns;
    ColumnList m_groupColumns;
    std::vector<RowId> m_order;
    std::vector<Node> m_nodes;
    std::vector<int> m_nodeOfRow;
    std::vector<int> m_lines;
    bool m_expandedByDefault = true;
    QSet<QString> m_toggled;
};

} // namespace quvex
