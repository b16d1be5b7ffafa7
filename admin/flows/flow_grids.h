#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_tree.h"

/// The grids that several windows of the workflow show.
namespace quvex::admin {

/// A list of `form` in which whole rows are chosen.
DataGrid *rowGrid(Form &form, const QString &name, MemoryTable &table, const GridColumns &columns);
/// A tree of `form` with one column, sorted by it, whose branches are open.
DataTree *nameTree(Form &form, const QString &name, MemoryTable &table, const QString &field);

/// For `flowsSql`.
GridColumns flowSummaryColumns();
/// For `stepsSql`, with `idField` under "流程ID".
GridColumns stepColumns(const QString &idField);

} // namespace quvex::admin
