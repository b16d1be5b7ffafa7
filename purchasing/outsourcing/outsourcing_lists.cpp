/*
 * Builds the windows that approve outsourcing orders, list their approved lines, take goods back
 * and list the returns. The column functions name the fields that the store's queries deliver, and
 * each query window passes its filter values to such a query whenever the list is loaded. Printing
 * and cancelling start from the focused line, a return from the ticked ones. After any of these
 * changes the list is reloaded, because the open pieces or the print mark may have changed.
 */
#include "purchasing/outsourcing/outsourcing_lists.h"

#include "purchasing/outsourcing/outsourcing_store.h"
#include "shell/session/lookups.h"

namespace quvex::purchasing {

namespace {

/// What both lists of sent-out lines begin with, and then `more`.
GridColumns orderLineColumns(const GridColumns &more)
{
    // The names must match the aliases that outsourcedLines() selects, as both lists load from
    // that query. ComQty and unComQty add up to Qty.
    GridColumns columns = {col("BillNo", "单据编号"),
                           col("ExProdType", "外发类型"),
                           col("SupAliasName", "供应简称"),
                           col("DeliveryDate", "要求交期"),
                           col("SortNo", "序"),
                           col("OrderNo", "合同编号"),
                           col("LineNo", "行号"),
                           col("SteelCode", "钢种"),
                           col("Size", "规格/尺寸"),
                           col("Qty", "件数").sum(),
                           col("Weight", "重量").format("0.00#").sum(),
                           col("ComQty", "已收货").blankZero().sum(),
                           col("unComQty", "未收货").sum()};
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

GridColumns outsourcedColumns()
{
    return orderLineColumns({col("Price", "单价").price(), col("Unit", "单位"), col("LineAmt", "加工费").money(),
                             col("SalesType", "销售类型"), col("Hardness", "硬度要求"), col("Tolerance", "公差"),
                             col("Chamfer", "倒角"), col("CustNumber", "客户编码"), col("CustAliasName", "客户简称"),
                             col("SupNumber", "供应编码"), col("IsTax", "有表头"), col("DeliveryType", "运输方式"),
                             col("PaymentType", "结算方式"), col("Remark", "备注"), col("LineRemark", "备注2"),
                             col("ApproveBy", "审核人"), col("ApproveTime", "审核时间"), col("PrintBy", "列印人")});
}

GridColumns openColumns()
{
    // Qty2 is the figure that returnGoods() books. The query fills it with the open pieces, and
    // the user lowers it for a partial delivery.
    return orderLineColumns({col("Qty2", "本次收货").spin(1).sum().style(CellLook::yellow()),
                             col("CustAliasName", "客户简称"), col("Hardness", "硬度要求"),
                             col("SupNumber", "供应编码"), col("DeliveryType", "运输方式"), col("ApproveBy", "审核人"),
                             col("ApproveTime", "审核时间"), col("PrintBy", "列印人")});
}

GridColumns returnedColumns()
{
    // These names belong to returnedLines(), not to outsourcedLines(). Qty, Weight and Amt are
    // those of the single return, whereas Price and Unit come from the order line.
    return {col("BillNo", "收货单号"),    col("SupNumber", "供应编码"),  col("SupName", "供应名称"),
            col("OrderNo", "合同编号"),   col("LineNo", "行号"),         col("SteelCode", "钢种"),
            col("Size", "规格/尺寸"),     col("Qty", "件数").sum(),      col("Weight", "重量").format("0.00#").sum(),
            col("Price", "单价").price(), col("Unit", "单位"),           col("Amt", "加工费").format("0.00####").sum(),
            col("CreateBy", "收货人"),    col("CreateTime", "收货时间"), col("MouldNo", "模号"),
            col("Hardness", "硬度要求"),  col("Tolerance", "公差"),      col("OrgName", "所属公司")};
}

} // namespace

TFrm_Order_Out_Confirm::TFrm_Order_Out_Confirm(QWidget *owner)
    : BillInbox(owner, "Frm_Order_Out_Confirm", "外发单审核", admin::bills::Outsourcing)
{
    // OutsourcingLinesSql takes the order as :id, so the lower grid follows the order chosen in
    // the upper one.
    start(
        {.list = {col("Id", "ID"), col("BillNo", "单据编号"), col("ExProdType", "外发类型"),
                  col("SupNumber", "供应编码"), col("SupName", "供应名称"), col("PaymentType", "结算方式"),
                  col("DeliveryDate", "要求交期"), col("Remark", "备注信息"), col("IsTax", "有表头"),
                  col("SubmitBy", "提交人"), col("SubmitTime", "提交时间")},
         .linesSql = OutsourcingLinesSql,
         .lines = {col("SortNo", "序"), col("CustAliasName", "客户简称"), col("OrderNo", "合同编号"),
                   col("LineNo", "行号"), col("SteelCode", "钢种"), col("Size", "规格/尺寸"), col("Qty", "件数").sum(),
                   col("Weight", "重量").format("0.00#").sum(), col("Price", "加工单价").price(), col("Unit", "单位"),
                   col("LineAmt", "金额").money().sum(), col("Hardness", "硬度要求"), col("Tolerance", "公差"),
                   col("Chamfer", "倒角"), col("Remark", "备注")},
         .dateFilter = true});
}

// The approved lines

TFrm_Order_Out_Qry::TFrm_Order_Out_Qry(QWidget *owner) : QueryWindow(owner, "Frm_Order_Out_Qry", "外发清单查询")
{
    // The dates and the status are read when the list loads, not when the window is built.
    // Choosing 未收货 makes the last argument true and leaves out lines that have come back in full;
    // 全部 keeps them.
    QueryList &list = addList("tbList", outsourcedColumns(), [this] {
        return outsourcedLines(m_approved.first(), m_approved.last(), {}, cbbStatus->text() == "未收货");
    });
    // BillNo and HeadId repeat on each line of an order, so only LineId can identify a row.
    list.keyedBy("LineId").grid->contextMenu()->addAction(
        action("muCancel", "取消外发*", [this] { askToCancel(); })->disabledWhenRefused());

    // Passes HeadId, so the whole order is printed even though one line has the focus. The false
    // keeps the record of an earlier print, and the refresh then shows who printed it.
    Button *btnPrint = button("btnPrint", "列 印(&P)", withFocusedRow([this](const DataRow &line) {
                                  m_print.Outprint(line.id("HeadId"), false, [this] { refresh(); });
                              }));
    m_print.designOn(btnPrint);
    arrange({m_approved, cbbStatus, queryButton()}, {btnPrint, exportButton(), closeButton()});
    // Comes last because the query reads filters and fills a list that must exist by then.
    runQuery();
}

void TFrm_Order_Out_Qry::askToCancel()
{
    // The check box belongs to the window and outlives the dialog. Without this reset, a
    // whole-order choice from an earlier call would still be ticked for the next line.
    chkAll->setChecked(false);
    // The panel's OK button does the cancelling through cancelFocusedLine(). What follows here
    // only reports it and reloads the list.
    if (!focusedRow() || !ShowPanelAsDialog(pnlCancel, "取消外发"))
        return;
    showInfo("数据删除成功，请核对！");
    refresh();
}

void TFrm_Order_Out_Qry::cancelFocusedLine()
{
    // Both ids are sent whether or not the whole order goes; the check box tells the procedure
    // which of them sets the extent.
    const DataRow line = focusedRow();
    cancelOutsourcing(line.id("HeadId"), line.id("LineId"), chkAll->isChecked()).orRefuse();
}

// Returns

TFrm_Order_Out_Return::TFrm_Order_Out_Return(QWidget *owner)
    : QueryWindow(owner, "Frm_Order_Out_Return", "外发回货确认")
{
    // The filters are locals of the constructor, so the query below captures them by value. A
    // capture by reference would dangle once the constructor has returned.
    const DateRange approved = dateRange("外发日期", 14);
    Lookup *cbbSup = lookup("cbbSup", "供应编码", LookupSup())->onChange(requery());
    // The fixed true offers only lines with Qty above ComQty, so Qty2 starts at one piece or more.
    QueryList &list = addList("tbList", openColumns(),
                              [=] { return outsourcedLines(approved.first(), approved.last(), cbbSup->text(), true); });
    list.keyedBy("LineId").grid->setSelection(DataGrid::Selection::CheckBoxes);
    list.grid->sumOnlySelected();

    arrange({approved, cbbSup, queryButton()},
            {button("btnConfirm", "确 认(&D)", [this] { confirmReturn(); }),
             button("btnExport", "导 出(&O)", [this] { exportList("外发清单查询"); }), closeButton()});
    runQuery();
}

void TFrm_Order_Out_Return::confirmReturn()
{
    DataGrid *grid = shownList().grid;
    // A number still being typed into Qty2 has to reach its row before the rows are read, or the
    // old number would be booked. If the edit can't be committed, nothing is sent.
    if (!grid->commitEdit())
        return;
    const std::vector<DataRow> lines = grid->selectedRows();
    if (lines.empty())
        refuseWithWarning("未勾选任何项目，请检查 ...", grid, "提示");
    const Message question{
        .text = "是否提交数据？请选择 ...", .icon = MessageIcon::Warning, .buttons = {Answer::Ok, Answer::Cancel}};
    if (messageBox(question) != Answer::Ok)
        return;
    // A refusal must stop the method before the refresh, which would replace the numbers typed
    // into Qty2. After a success the refresh sets Qty2 to what is still open.
    returnGoods(lines).orRefuse();
    refresh();
}

TFrm_Order_Out_ReturnQry::TFrm_Order_Out_ReturnQry(QWidget *owner)
    : QueryWindow(owner, "Frm_Order_Out_ReturnQry", "外发回货清单")
{
    const DateRange returned = dateRange("回货日期", 30);
    Lookup *cbbSup = lookup("cbbSup", "供应商", LookupSup())->onChange(requery());
    addList("tbList", returnedColumns(),
            [=] { return returnedLines(returned.first(), returned.last(), cbbSup->text()); });
    // Unlike the other two query windows, this one does not run its query at the end of the
    // constructor.
    arrange({returned, cbbSup, queryButton()},
            {button("btnCancel", "取 消(&D)*", [] { showWarning("功能暂未开放 ...", "提示"); })->disabledWhenRefused(),
             exportButton(), closeButton()});
}

} // namespace quvex::purchasing
