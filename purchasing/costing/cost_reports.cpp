/*
 * Shows what steel has cost, once for the stock and once for the deliveries. The stock window
 * loads its whole table a single time, in its constructor. The profit window gives its list a
 * callback that builds the statement from the filters, and runs a first query as soon as it is set
 * up. Grid columns find their data by name, so a column and the field or alias in its statement
 * have to be renamed together.
 */
#include "purchasing/costing/cost_reports.h"

#include "shell/helpers/controls.h"

namespace quvex::purchasing {

namespace {

// Shows three decimals at most and drops trailing zeros: 12.5 stays 12.5, and 12.3456 becomes
// 12.346.
GridColumn weight(const QString &field, const QString &caption)
{
    return col(field, caption).format("0.###");
}

// Shows two to four decimals: 3.5 becomes 3.50, and 3.14159 becomes 3.1416. A price of 0 leaves
// the cell blank.
GridColumn price(const QString &field, const QString &caption)
{
    return col(field, caption).format("0.00##").blankZero();
}

/// The result comes first; how the amount was made up follows to the right.
GridColumns profitColumns()
{
    // A profit of exactly 0 is no loss and keeps the ordinary look.
    const auto isLoss = [](const DataRow &line) { return line.number("Profit") < 0; };
    // Loss2 and Profit2 arrive from the statement as text that ends in a percent sign, which is
    // why they are aligned by hand and have neither a number format nor a sum.
    return {col("DeliveryNo", "送货单号").count("共0行"),
            col("CustName", "客户名称"),
            col("SalesType", "销售类型"),
            col("SteelCode", "钢种编码"),
            weight("Weight", "重量").sum(),
            col("LineAmt", "结算金额").money().sum(),
            col("OutSteelCode", "出库钢种"),
            col("Loss2", "损耗比").align(Qt::AlignRight),
            weight("OutWeight", "出库重量"),
            price("CostPrice", "成本单价"),
            col("CostAmt", "成本金额").money().sum(),
            col("Profit", "毛利润").money().sum().styleIf(isLoss, CellLook::redText()),
            col("Profit2", "毛利率").align(Qt::AlignRight),
            col("Thick", "厚/直径").format("0.##"),
            col("Width", "宽度").format("0.##"),
            col("Length", "长度").format("0.##"),
            col("IsRing", "圆环"),
            col("WtType", "计重"),
            weight("LLWeight", "理论重量"),
            weight("NetWeight", "净理论重量"),
            price("MPrice", "材料单价"),
            col("MUnit", "单位"),
            col("MAmt", "材料金额").money(),
            price("PPrice", "加工单价"),
            col("PUnit", "单位"),
            col("PAmt", "加工金额").money(),
            col("HotType", "热处理工艺"),
            price("HPrice", "热处理单价"),
            col("HUnit", "单位"),
            col("HAmt", "热处理金额").money(),
            col("OtherAmt", "其它金额").money(),
            col("CustNumber", "客户编码"),
            col("DeliveryType", "送货方式"),
            col("SalesMan", "销售员"),
            col("IsTax", "含税"),
            col("IsFromCust", "来料"),
            col("CreateBy", "制单人"),
            col("CreateTime", "制单时间"),
            col("Remark", "备注")};
}

} // namespace

TFrm_Steel_Price::TFrm_Steel_Price(QWidget *owner) : Form(owner, "Frm_Steel_Price", "库存重量单价")
{
    const GridColumns columns = {col("Id", "ID"),
                                 col("SteelCode", "钢种编码"),
                                 weight("Weight", "实时重量").sum(),
                                 price("Price", "成本单价"),
                                 col("Amt", "成本金额").money().sum(),
                                 col("UpdateBy", "最后更新人"),
                                 col("UpdateTime", "最后更新时间")};
    DataGrid *grid = add(new DataGrid("cxGrid1DBTableView1", &dsList, columns), "cxGrid1DBTableView1");
    grid->showFindPanel();
    setContent(Column{Grow{grid}, Row{Stretch{}, closeButton()}});
    setFixedSize(820, 540);
    // Amt is rounded for each grade before the grid adds it up, so the total agrees with the
    // amounts on view. For example, a weight of 10.5 at 3.333 is 34.9965 and counts as 35.00.
    dsList.open("SELECT *, ROUND(Weight * Price, 2) AS Amt FROM IV_Steel_Price ORDER BY SteelCode");
}

TFrm_Steel_Profit::TFrm_Steel_Profit(QWidget *owner) : QueryWindow(owner, "Frm_Steel_Profit", "销售毛利报表")
{
    cbbSteelCode->itemsFrom(itemsOf("SELECT SteelCode FROM BS_Steel_List ORDER BY SteelCode", true));
    // The callback reads the filters when it is called, not now. The list has to be added before
    // runQuery below, which needs something to fill.
    addList("cxGrid1DBTableView1", profitColumns(), [this] { return statement(); });
    arrange({m_costed, cbbCust, cbbSteelCode, queryButton()}, {exportButton(), closeButton()});
    runQuery();
}

// A chosen grade matches either the grade on the delivery line or the grade taken from stock,
// since the two are separate fields and may differ.
Sql TFrm_Steel_Profit::statement() const
{
    // The profit rate is taken on the cost, not on the sale: a profit of 150 on a cost of 1200
    // gives 12.50%. With a cost of 0, NULLIF makes the rate null where the division would
    // otherwise fail. The inner joins leave out a profit row whose delivery line or head is gone.
    return {R"(
        SELECT P.Id, H.DeliveryNo, H.CustNumber, H.CustName, H.DeliveryType, H.SalesMan, H.IsTax, H.IsFromCust,
               H.CreateBy, H.CreateTime, L.SalesType, L.SteelCode, L.IsRing, L.Thick, L.Width, L.Length, L.WtType,
               L.Weight, L.NetWeight, L.LLWeight, L.MPrice, L.MUnit, L.MAmt, L.PPrice, L.PUnit, L.PAmt,
               L.HotType, L.HPrice, L.HUnit, L.HAmt, L.OtherAmt, L.LineAmt,
               P.SteelId, P.SteelCode AS OutSteelCode, P.Loss, dbo.Fn_NumberText(P.Loss * 100) + '%' AS Loss2,
               P.OutWeight, P.CostPrice, P.CostAmt, P.Profit, P.Remark,
               CAST(CAST(P.Profit * 100 / NULLIF(P.CostAmt, 0) AS DECIMAL(15, 2)) AS NVARCHAR(20)) + '%' AS Profit2
        FROM IV_Steel_Profit P
        JOIN DV_Delivery_Line L ON L.Id = P.LineId
        JOIN DV_Delivery_Head H ON H.Id = L.HeadId
        WHERE :filter
        ORDER BY P.CreateTime, P.Id)",
            {{"filter", Conditions()
                            .days("P.CreateTime", m_costed.first(), m_costed.last())
                            .equals("H.CustNumber", cbbCust->text())
                            .addIf(!cbbSteelCode->isBlank(), "P.SteelCode = :steel OR L.SteelCode = :steel",
                                   {{"steel", cbbSteelCode->trimmed()}})}}};
}

} // namespace quvex::purchasing
