#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/helpers/sql.h"

namespace quvex {

/// A dialog in which the user ticks rows of a query. Derive from it, or use it as it is:
///
///     TickPicker picker(this, "Frm_Line_Picker", "添加明细");
///     Edit *number = picker.edit("edtQuoNumber", "合同编号");
///     picker.offer({.query = [&] { return bookedLines(number->text()); }, .columns = {...}, .filters = {number}});
///     for (const DataRow &line : picker.pick())
///         lines.appendCopy(line);
class TickPicker : public Form
{
public:
    struct Offer
    {
        /// Asked at each search. Rows start unticked, unless the query itself gives the field Flag.
        std::function<Sql()> query;
        /// They follow the tick column, and may be editable. Their sums are of the ticked rows.
        GridColumns columns;
        /// With filters comes a query button; Enter in one of them searches too.
        Flow filters = {};
        /// At the left of the two buttons.
        Row footer = {};
        QString okCaption = "确 认(&D)";
        QString cancelCaption = "关 闭(&X)";
        /// The warning for confirming without a tick; empty allows it.
        QString nothingTicked = "未勾选任何项目，请检查 ...";
        /// May refuse the ticked rows, which keeps the dialog open.
        std::function<void(const std::vector<DataRow> &ticked)> check = {};
        QString okName = "btnOK";
        QString queryName = "btnQuery";
    };

    TickPicker(QWidget *owner, const QString &name, const QString &caption);

    /// Lays the dialog out and runs the query.
    void offer(const Offer &offer);
    void search();
    /// Shows the dialog. The ticked rows, which last as long as the picker; none when the user cancels.
    std::vector<DataRow> pick();
    std::vector<DataRow> ticked() const;

    DataSet dsList{"dsList"};
    DataGrid *const grid = add(new DataGrid("cxGridPick", &dsList), "cxGridPick");

private:
    std::function<Sql()> m_query;
};

} // namespace quvex
