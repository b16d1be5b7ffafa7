/*
 * Shows the dialogs in which users tick open contract or purchase lines and returns the ticked
 * rows with their edited pieces and weights. Each public function builds a picker and its filters,
 * then calls choose(), which sets up the grid, runs the dialog and copies the result. The query is
 * passed as a function, so that each search reads the filters afresh. Pieces and weight are
 * handled under configurable column names, because purchase lines keep their open amounts in other
 * fields than contract lines.
 */
#include "purchasing/pickers/open_lines.h"

#include "platform/core/errors.h"
#include "purchasing/pickers/open_line_store.h"
#include "purchasing/suppliers.h"
#include "shell/dialogs/tick_picker.h"
#include "shell/helpers/amounts.h"
#include "shell/session/lookups.h"

namespace quvex::purchasing {

namespace {

/// The dialog behind all three pickers.
class OpenLinePicker : public TickPicker
{
public:
    struct Lines
    {
        std::function<Sql()> query;
        Flow filters;
        GridColumns columns; ///< Before the pieces and the weight.
        GridColumns columnsAfter = {};
        // Names the column that the user edits and the caller reads back. It must be a field of
        // the query, as must the weight column.
        QString pieces = "Qty";
        QString weight = "Weight";
        // When true, confirming with no shown row ticked closes the dialog instead of leaving it
        // open.
        bool closesWithoutTick = false;
    };

    using TickPicker::TickPicker;

    Rows choose(const Lines &lines)
    {
        offer({.query = lines.query,
               .columns = columnsOf(lines),
               .filters = lines.filters,
               .okCaption = "确 定(&D)",
               .nothingTicked = {},
               .check = [this, closes = lines.closesWithoutTick](const auto &) { requireTick(closes); },
               .okName = "btnConfirm",
               .queryName = "btnQry"});
        // The focused row decides for all: if it is ticked, the click clears the shown rows,
        // otherwise it ticks them.
        grid->column("Flag").onHeaderClick([this] { tickShownRows(!grid->focusedRow().flag("Flag")); });
        grid->showFindPanel();
        setDesignedSize(1100, 600);

        // The rows are copied into a table of their own because the picker and its dataset are
        // locals of the calling function and are gone when it returns.
        const auto picked = std::make_shared<MemoryTable>(dsList.fields());
        for (const DataRow &line : pick())
            picked->appendCopy(line);
        return Rows(picked);
    }

private:
    static GridColumns columnsOf(const Lines &lines)
    {
        // The names are captured by value, so the handler does not depend on the Lines object.
        // With a PieceWeight of 1.234, changing the pieces to 5 sets the weight to 6.17. Without a
        // PieceWeight the present weight stays, as there is nothing to reckon with.
        const auto weigh = [pieces = lines.pieces, weight = lines.weight](const DataRow &line) {
            if (!line.isNull("PieceWeight"))
                line.set(weight, RoundToDigits(line.number("PieceWeight") * line.integer(pieces), 2));
        };
        GridColumns columns = lines.columns;
        columns.push_back(col(lines.pieces, "件数").spin(1).sum().onEdited(weigh));
        columns.push_back(col(lines.weight, "重量").format("0.00#"));
        columns.insert(columns.end(), lines.columnsAfter.begin(), lines.columnsAfter.end());
        return columns;
    }

    void tickShownRows(bool ticked)
    {
        // Both objects work through their lifetime, so they must be named variables that last
        // until the loop is done; a temporary would end at once.
        const KeepPosition keep(grid);
        const auto batch = dsList.batchUpdate();
        // Rows hidden by a filter keep the tick they had.
        for (const DataRow &line : grid->shownRows())
            line.set("Flag", ticked);
    }

    /// Ticks that a filter hides do not count here, although their lines are handed over with the others.
    void requireTick(bool closes)
    {
        if (std::ranges::any_of(grid->shownRows(), [](const DataRow &line) { return line.flag("Flag"); }))
            return;
        showInfo("未选择任何数据，请检查 ...");
        if (closes)
            reject();
        // Thrown even after reject(), so that the check never returns as if it had passed.
        throw Abort();
    }
};

/// The two pickers over the lines of booked sales contracts.
class OrderLinePicker : public OpenLinePicker
{
public:
    // The check box is made here, not in an initializer like the other filters, because its
    // caption differs between the pickers. Changing it searches again at once.
    OrderLinePicker(QWidget *owner, const QString &name, const QString &takenCaption)
        : OpenLinePicker(owner, name, "生产在制品清单"),
          chkTaken(check("chkTaken", takenCaption)->onChange([this] { search(); }))
    {
    }

    // The values fill OrderLineFilter by position, so their order must follow its fields. Trimming
    // also matters for the length test in linesToSendOut(), where stray blanks would count.
    OrderLineFilter filter() const { return {cbbCust->text(), edtQuoNumber->trimmed(), chkTaken->isChecked()}; }
    Flow filters() const { return {cbbCust, edtQuoNumber, chkTaken}; }

    static GridColumns columns(const GridColumn &besideSteel)
    {
        return {col("CustNumber", "客户编码"), col("CustAliasName", "客户简称"), col("QuoNumber", "合同编号"),
                col("LineNo", "行号"),         col("SteelCode", "钢种编码"),     besideSteel,
                col("Size", "规格/尺寸")};
    }

private:
    Lookup *cbbCust = lookup("cbbCust", "客户编码", LookupCustomer());
    Edit *edtQuoNumber = edit("edtQuoNumber", "合同编号");
    Check *chkTaken;
};

} // namespace

Rows PickOpenOrderLines(QWidget *owner)
{
    OrderLinePicker picker(owner, "Frm_Order_UnComp3", "含已采购");
    // Capturing the picker by reference is enough here, since choose() runs the dialog to its end
    // while the picker still exists.
    return picker.choose({.query = [&] { return linesToBuyFor(picker.filter()); },
                          .filters = picker.filters(),
                          .columns = OrderLinePicker::columns(col("Production", "产地")),
                          .columnsAfter = {col("Hardness", "硬度要求"), col("ProdRemark", "生产备注")}});
}

Rows PickOutsourceLines(QWidget *owner, const QString &exProdType)
{
    OrderLinePicker picker(owner, "Frm_Order_UnComp2", "含已外发");
    // The type is fixed for the whole dialog: it decides which lines count as sent already, and
    // the user can't change it here.
    return picker.choose({.query = [&] { return linesToSendOut(picker.filter(), exProdType); },
                          .filters = picker.filters(),
                          .columns = OrderLinePicker::columns(col("SalesType", "销售类型")),
                          .columnsAfter = {col("ExtAttribute1", "拓展属性1")},
                          .closesWithoutTick = true});
}

Rows PickOpenPurchaseLines(QWidget *owner, const QString &poNumber)
{
    OpenLinePicker picker(owner, "Frm_Purchase_UnComp", "采购未入库清单");
    Lookup *cbbSup = purchaseSupplierFilter(picker);
    // Starts the search with the caller's purchase number, which the user may change or clear.
    Edit *edtPoNumber = picker.edit("edtPoNumber", "合同编号")->initially(poNumber);
    // Here unQty and unWeight are the editable columns. The returned rows therefore hold the
    // amounts to receive now in those two fields, while Qty and PoWeight keep what was ordered.
    return picker.choose(
        {.query = [=] { return linesToReceive(cbbSup->text(), edtPoNumber->trimmed()); },
         .filters = {cbbSup, edtPoNumber},
         .columns = {col("SupNumber", "供应编码"), col("SupAliasName", "供应简称"), col("PoNumber", "合同编号"),
                     col("SteelCode", "钢种编码"), col("Size", "规格/尺寸")},
         .pieces = "unQty",
         .weight = "unWeight"});
}

} // namespace quvex::purchasing
