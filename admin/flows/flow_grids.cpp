/*
 * Builds the lists and trees that the workflow windows share, adding each to the caller's form and
 * binding it to the caller's table, and defines columns whose field names must match the aliases
 * in `flowsSql` and `stepsSql`.
 */
#include "admin/flows/flow_grids.h"

#include "platform/data/memory_table.h"

namespace quvex::admin {

DataGrid *rowGrid(Form &form, const QString &name, MemoryTable &table, const GridColumns &columns)
{
    DataGrid *grid = form.add(new DataGrid(name, &table, columns), name);
    // A default that callers may replace: the flow picker sets MultiRow, the list of form flows
    // Cell.
    grid->setSelection(DataGrid::Selection::Row);
    grid->disable(DataGrid::Filtering | DataGrid::Grouping);
    return grid;
}

DataTree *nameTree(Form &form, const QString &name, MemoryTable &table, const QString &field)
{
    DataTree *tree = form.add(new DataTree(name, &table, {col(field)}), name);
    tree->setHeaderVisible(false);
    tree->sortBy(field);
    tree->expandAll();
    return tree;
}

GridColumns flowSummaryColumns()
{
    return {col("WFName", "名称"),     col("WFID", "编号"),           col("WFState", "状态"),
            col("CreateBy", "创建人"), col("CreateTime", "创建时间"), col("Remark", "备注")};
}

GridColumns stepColumns(const QString &idField)
{
    return {col(idField, "流程ID"),        col("Sort", "序号"),
            col("NodeName", "流程节点"),   col("ConfirmQty", "审批人数量"),
            col("People", "已选审批人"),   col("ConfirmType", "审批人类型"),
            col("IsOverStep", "允许跨批"), col("IsSync", "同时审批"),
            col("IsWechat", "微信推送"),   col("Remark", "备注")};
}

} // namespace quvex::admin
