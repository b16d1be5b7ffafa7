#pragma once

#include "platform/ui/grid/data_grid.h"

namespace quvex {

/// A DataGrid whose rows hang under their parents. A row whose parent is absent is a root, and so is one row of a
/// cycle. Nodes start collapsed and stay as they are when the table is loaded anew; the focused row is always revealed.
class DataTree : public DataGrid
{
    Q_OBJECT

public:
    explicit DataTree(const QString &name, MemoryTable *table = nullptr, const GridColumns &columns = {},
                      QWidget *parent = nullptr);

    /// "Id" and "ParentId" at first.
    void setKeyFields(const QString &idField, const QString &parentField);

    void setExpanded(const DataRow &row, bool expanded = true);
    bool isExpanded(const DataRow &row) const;
    /// 0 for a root.
    int level(const DataRow &row) const;
    /// No row for a root.
    DataRow parentRow(const DataRow &row) const;
    std::vector<DataRow> childRows(const DataRow &row) const;
};

} // namespace quvex
