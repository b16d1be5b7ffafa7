/*
 * Lists the delivery notes that drivers have scanned and prints a report for a span of days. The
 * list calls scans() whenever it is queried, so the date range and the driver combo are read at
 * that moment. printReport() takes no rows from the list: it runs a stored procedure with the
 * dates that stand in the date fields, so it may cover other days than a list loaded earlier.
 */
#include "delivery/queries/dv_delivery_driver.h"

#include "delivery/note/note_store.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

namespace quvex::delivery {

TFrm_Delivery_Driver::TFrm_Delivery_Driver(QWidget *owner) : QueryWindow(owner, "Frm_Delivery_Driver", "司机扫描查询")
{
    FillComboFromSql(cbbDriver, driverNames(), true, true);
    addList("cxGridList",
            {col("DriverDate", "扫描日期").count("共0单"), col("DriverCode", "司机工号"), col("DriverBy", "司机姓名"),
             col("CarNo", "车牌号"), col("DeliveryNo", "送货单号"), col("CustNumber", "客户编码"),
             col("CustAliasName", "客户简称"), col("DeliveryType", "送货方式"), col("Route", "送货线路"),
             col("Qty", "件数").sum(), col("Weight", "重量").format("0.###").sum(), col("DriverTime", "扫描时间"),
             col("PrintBy", "列印人"), col("PrintTime", "列印时间")},
            [this] { return scans(); });

    Button *btnReport = button("Button4", "报 表(&P)", [this] { printReport(); });
    m_report.designOn(btnReport);
    arrange({m_scanned, cbbDriver, queryButton()}, {exportButton("btnOutput"), btnReport, closeButton("Button3")});
}

Sql TFrm_Delivery_Driver::scans() const
{
    // :sums becomes the columns Qty, Weight and Amt, written for a head called H, so the alias
    // must stay. DriverDate keeps the first 10 characters of style 120: 2024-03-05 14:30:00 gives
    // 2024-03-05.
    return {R"(
        SELECT H.Id, H.DeliveryNo, H.CustNumber, H.CustAliasName, H.DeliveryType, H.Route, H.PrintBy, H.PrintTime,
               H.CarNo, H.DriverCode, H.DriverBy, H.DriverTime,
               CONVERT(CHAR(10), H.DriverTime, 120) AS DriverDate, :sums
        FROM DV_Delivery_Head H
        WHERE :filter
        ORDER BY H.DriverTime DESC)",
            {{"sums", noteSums()},
             {"filter", Conditions("H.DriverBy <> ''")
                            .days("H.DriverTime", m_scanned.first(), m_scanned.last())
                            .equals("H.DriverBy", cbbDriver->trimmed())}}};
}

void TFrm_Delivery_Driver::printReport()
{
    const QString first = m_scanned.begin->text();
    const QString last = m_scanned.end->text();
    // Runs twice over the same days, with perNote 1 for the first dataset and 0 for the second.
    // The driver in the combo is not passed.
    const Sql report{"EXEC Sp_Get_Driver_Report :first, :last, :perNote", {{"first", first}, {"last", last}}};
    m_report.setDataset("frxDBDataset1", query(report, {{"perNote", 1}}).table());
    m_report.setDataset("frxDBDataset2", query(report, {{"perNote", 0}}).table());
    m_report.variables = {{"OrgName", session().orgCName}, {"BeginDate", first}, {"EndDate", last}};
    m_report.print({}, {.exportName = "司机送货报表"});
}

} // namespace quvex::delivery
