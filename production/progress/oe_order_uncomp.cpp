/*
 * Shows the lines still in progress and lets the user plan, cancel or print them. The chosen
 * contract and customer are joined with the condition from the three due-date boxes to form the
 * query. Planning fills a panel from the focused line, and its OK button stores the result before
 * the list is refreshed. The list print uses the rows on screen, whereas the summary is read from
 * the database.
 */
#include "production/progress/oe_order_uncomp.h"

#include "production/progress/list_print.h"
#include "production/progress/progress_store.h"

namespace quvex::production {

namespace {

GridColumns columns()
{
    // Shortens the columns that count pieces, which are totalled as whole numbers. NGQty is built
    // with plain col and so has no total.
    const auto pieces = [](const QString &field, const QString &caption) { return col(field, caption).sum("0"); };
    return {col("QuoNumber", "订单编号"),     col("LineNo", "行号"),
            col("CustNumber", "客户编码"),    col("CustAliasName", "客户简称"),
            col("CustPo", "客户PO"),          col("DeliveryType", "送货方式"),
            col("DeliveryRoute", "送货路线"), col("DeliveryDate", "交货日期"),
            col("IsFromCust", "来料加工"),    col("BookTime", "下单时间"),
            col("BookDate", "下单日期"),      col("SalesType", "销售类型"),
            col("ProdType", "生产工艺"),      col("MouldNo", "模号"),
            col("SteelCode", "钢种编码"),     col("Size", "尺寸"),
            pieces("Qty", "订单件数"),        pieces("comQty", "完工件数"),
            pieces("unQty", "未完件数"),      col("unWeight", "未完重量").format("0.000").sum("0.###"),
            col("NGQty", "换料件数"),         pieces("ExQty", "外发件数"),
            pieces("ExComQty", "收货件数"),   pieces("ExUnQty", "未回件数"),
            col("HotProd", "打直角"),         col("QuoStatus", "生产状态"),
            col("curProcess", "最新进度"),    col("days", "过期天数"),
            col("ProdRemark", "加工备注"),    col("Tolerance", "加工公差"),
            col("SizeFlag", "大小件"),        col("PlanDate", "预计完成"),
            col("PlanRemark", "跟单备注"),    col("DeliveryFlag", "发运标识"),
            col("IsUrgent", "急单"),          col("DeliveryRemark", "送货说明")};
}

} // namespace

TFrm_Order_UnComp::TFrm_Order_UnComp(QWidget *owner) : QueryWindow(owner, "Frm_Order_UnComp", "在制品查询")
{
    // Both parts of the filter are collected anew each time the list asks for its SQL, so nothing
    // of an earlier choice remains.
    QueryList &lines = addList("cxGridList", columns(), [this] {
                           return workInProgressSql(m_contracts.chosen().add(dueCondition()));
                       }).keyedBy("LineId");
    lines.grid->contextMenu()->addAction(
        action("N1", "跟单备注", withFocusedRow([this](const DataRow &line) { plan(line); })));

    // Stores for the row focused when OK is pressed. The panel is a modal dialog opened from that
    // same row, and plan has filled it beforehand.
    Button *ok = okButton("Button1", "确 定(&D)",
                          [this] { storePlan(focusedRow(), chkAll->isChecked(), dtpDate->date(), mmoRemark->text()); });
    // Starts as nullptr in the class and is set here, before the context menu can call plan and
    // show it.
    pnlOrder = panel("pnlOrder", Column{FieldGrid{Row{dtpDate}, Row{mmoRemark}},
                                        Row{chkAll, Stretch{}, ok, cancelButton("Button2", "返 回(&B)")}});

    Button *btnDelete =
        button("btnDelete", "取 消(&C)*", withFocusedRow([this](const DataRow &line) { cancelLine(line); }))
            ->disabledWhenRefused();
    Button *btnPrint = button("btnPrint", "列 印(&P)", [this] {
                           printList();
                       })->withMenu({action("N2", "汇总报表", [this] { printSummary(); })});
    m_job.designOn(btnPrint);
    arrange({m_contracts.cbbOrder, m_contracts.cbbCust, Row{chkGQ, chkDQ, chkYQ}, queryButton()},
            {exportButton(), btnDelete, btnPrint, closeButton("Button3")});
    m_contracts.LoadPickLists(contractsInProgress());
}

Sql TFrm_Order_UnComp::dueCondition() const
{
    // Each box adds its own group, so they combine freely: overdue and today without later lists
    // what should have gone out by now.
    return isDue({.overdue = chkGQ->isChecked(), .today = chkDQ->isChecked(), .later = chkYQ->isChecked()});
}

void TFrm_Order_UnComp::cancelLine(const DataRow &line)
{
    if (!confirm("确定取消当前项吗？请选择 ..."))
        return;
    // The database comes first, and the row leaves the list only after that call has returned. It
    // is taken out of the loaded data directly, so the list is not queried again and keeps its
    // place.
    cancelContractLine(line);
    shownList().data.remove(line);
}

void TFrm_Order_UnComp::plan(const DataRow &line)
{
    // The panel is reused, so each field is set again at every opening, or it would still show the
    // previous line. The box for the whole contract starts ticked even if it was cleared last
    // time.
    chkAll->setChecked(true);
    dtpDate->setValue(line.value("PlanDate"));
    mmoRemark->setValue(line.text("PlanRemark"));
    if (ShowPanelAsDialog(pnlOrder, "跟单备注"))
        refresh();
}

void TFrm_Order_UnComp::printList()
{
    // Nothing is printed for an empty grid, as printShownRows returns at once. The window's
    // caption serves as the name for exports.
    printShownRows(m_job, shownList().grid, caption());
}

void TFrm_Order_UnComp::printSummary()
{
    // Uses a job of its own with a built-in report, so the layout held by m_job is not involved.
    PrintJob job;
    job.useBuiltIn("在制品汇总报表");
    // Only the due-date boxes narrow the summary. With one customer chosen, the grid shows that
    // customer's lines, but the summary still covers every contract that meets the due condition.
    job.setDataset("frxDBDataset2", readRouteSummary(dueCondition()).table());
    job.preview();
}

} // namespace quvex::production
