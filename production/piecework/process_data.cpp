/*
 * Lists the scans of a period and lets the office act on the focused one. The filters feed
 * statement(), which the list calls for its SQL, and the context menu leads to editing the rates
 * or cancelling. Editing fills the rate panel from the row and shows it as a dialog, whose button
 * runs storeRates; the list is refreshed once the dialog is accepted. The report button offers the
 * monthly print and an analysis of the loaded rows.
 */
#include "production/piecework/process_data.h"

#include "production/piecework/piecework_store.h"
#include "shell/print/print_job.h"
#include "shell/session/lookups.h"

namespace quvex::production {

namespace {

GridColumns scanColumns()
{
    return {col("Id", "ID"),
            col("CustNumber", "客户编码"),
            col("CustName", "客户名称"),
            col("OrderNo", "合同编号"),
            col("LineNo", "行号"),
            col("SteelCode", "钢种编码"),
            col("SalesType", "销售类型"),
            col("ProdType", "加工工艺"),
            col("SteelFactor", "钢种系数").format("0.00"),
            col("Size", "尺寸/规格"),
            col("MachineNo", "机床编号"),
            col("MachineFactor", "机床系数").format("0.00"),
            col("ProcessCode", "工序编号"),
            col("ProcessName", "工序名称"),
            col("Qty", "件数").sum("0"),
            col("Weight", "重量").format("0.00#").sum("0.###"),
            col("Area", "面积").format("0.0000").sum("0.####"),
            col("ScanCode", "扫描工号"),
            col("ScanName", "扫描姓名"),
            col("ScanTime", "扫描时间"),
            col("SalaryDate", "绩效日期").date(),
            col("Team", "班次"),
            col("Salary", "工时").format("0.00").sum("0.##"),
            col("QCSalary", "品质扣项").format("0.00").blankZero().sum("0.##"),
            col("Salary2", "有效工时").format("0.00").sum("0.##")};
}

// The fields named here must be among those scansSql returns. ScanMonth is cut from SalaryDate
// there, not from ScanTime, so a scan without a SalaryDate has no month to be grouped by.
const Analysis ByEmployee{.rows = {{"ScanName", "员工姓名"}},
                          .data = {{"Qty", "件数"}, {"Weight", "重量"}, {"Area", "面积"}},
                          .offered = {{"SalaryDate", "绩效日期"},
                                      {"ScanMonth", "扫描月份"},
                                      {"Salary", "工时"},
                                      {"ProcessName", "工序名称"},
                                      {"Team", "班次"}}};

} // namespace

TFrm_Process_Data::TFrm_Process_Data(QWidget *owner)
    : QueryWindow(owner, "Frm_Process_Data", "员工扫描数据"),
      cbbCust(lookup("cbbCust", "客户编码", LookupCustomer())->onChange(requery()))
{
    cbbDateType->pickOnly()->initially("完工日期")->onChange(requery());
    QueryList &scans = addList("cxGrid1", scanColumns(), [this] { return statement(); });
    scans.grid->setSelection(DataGrid::Selection::Row);
    scans.grid->contextMenu()->addActions(
        {action("muEdit", "修改参数*", withFocusedRow([this](const DataRow &scan) { editRates(scan); }))
             ->disabledWhenRefused(),
         action("muDelete", "取消数据*", withFocusedRow([this](const DataRow &scan) { cancel(scan); }))
             ->disabledWhenRefused()});

    Button *btnReport = button("btnReport", "操 作(&M)")
                            ->withMenu({action("R1", "报 表(&R)", [this] { printMonth(); }),
                                        action("A1", "统 计(&A)", [this, &scans] { analyse(scans, ByEmployee); })});
    // Reports stay disabled until a query has brought rows, and the handler below decides anew
    // after each load. An empty result therefore disables them again.
    btnReport->setEnabled(false);
    scans.onLoaded([btnReport, &scans] { btnReport->setEnabled(!scans.data.isEmpty()); });
    arrange({Row{cbbDateType, m_period}, edtOrder, cbbCust, queryButton()},
            {exportButton("btnOut"), btnReport, closeButton()});
}

Sql TFrm_Process_Data::statement() const
{
    // The choice is recognised by its caption, so this text must stay equal to the item in
    // cbbDateType. Any other text selects by scan time.
    return scansSql({.byPerformanceDate = cbbDateType->text() == "绩效日期",
                     .first = m_period.first(),
                     .last = m_period.last(),
                     .customerNumber = cbbCust->trimmed(),
                     .partOfContractNumber = edtOrder->trimmed()});
}

Edit *TFrm_Process_Data::rateEdit(const QString &name, const QString &caption, const QString &unit)
{
    // Eight characters reach 99999.99 when two decimals are typed. The form of the number is
    // checked later, by isRate in storeRates.
    Edit *rate = numberEdit(name, caption, keys::decimal)->maxChars(8);
    return unit.isEmpty() ? rate : rate->unit(unit);
}

void TFrm_Process_Data::editRates(const DataRow &scan)
{
    // Each edit reads the column that its fieldName gives, so renaming an edit can cut it off from
    // its column. The row holds the rates although the grid does not show all of them, because
    // scansSql selects A.*.
    for (Edit *rate : {edtQtyPrice, edtWtPrice, edtAreaPrice, edtMachineFactor, edtSteelFactor, edtProdFactor})
        rate->setValue(scan.value(rate->fieldName()));
    if (ShowPanelAsDialog(pnlEdit, "修改参数"))
        refresh();
}

void TFrm_Process_Data::storeRates()
{
    // A price may be zero, since work can be paid by weight alone, for example. A factor may not:
    // as payFor multiplies by it, a single zero would wipe out the whole pay. The lambda counts on
    // refuseWithWarning not returning.
    const auto read = [](Edit *rate, bool mayBeZero) {
        if (!isRate(rate->text()) || (!mayBeZero && rate->number() == 0))
            refuseWithWarning(rate->caption() + "不正确，请检查 ...", rate, "提示");
        return rate->number();
    };
    // Braced values are evaluated from left to right, so the first wrong entry in this order is
    // the one reported. Nothing is stored until all six have been read.
    repriceScan(focusedRow(), {.perPiece = read(edtQtyPrice, true),
                               .perKilogram = read(edtWtPrice, true),
                               .perArea = read(edtAreaPrice, true),
                               .machineFactor = read(edtMachineFactor, false),
                               .steelFactor = read(edtSteelFactor, false),
                               .processingFactor = read(edtProdFactor, false)});
}

void TFrm_Process_Data::cancel(const DataRow &scan)
{
    if (!confirm("确定删除选择数据？请选择 ..."))
        return;
    // A failure reported by the procedure has to stop here, before the success message and the new
    // query.
    cancelScan(scan.id()).orRefuse("提示");
    showInfo("数据删除成功，请核对！");
    runQuery();
}

void TFrm_Process_Data::printMonth()
{
    // The report covers the whole month in which the period ends, whatever its first day. A period
    // from 28 April to 4 May prints May, as "yyyy-MM" with the year in front. The other filters of
    // the window have no effect on it.
    const QString month = m_period.last().toString("yyyy-MM");
    PrintJob job;
    job.useBuiltIn("员工绩效表");
    job.setDataset("frxDBDataset1", monthlyPerformance(month).table());
    job.variables["SMonth"] = month;
    job.preview({.exportName = month + "员工绩效表"});
}

} // namespace quvex::production
