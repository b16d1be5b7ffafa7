/*
 * Shows the lines of approved receipts and the pieces in stock in two windows that share most of
 * their columns. Each list gets a lambda that builds a query from the filter fields at the time it
 * is called. The actions work on the focused row: they ask or check first, let the piece store or
 * the correction panel make the change, and then refresh the list. Both windows print labels
 * through a StockLabels of their own.
 */
#include "purchasing/stock/piece_lists.h"

#include "purchasing/stock/piece_store.h"
#include "shell/helpers/controls.h"

#include <QMenu>

namespace quvex::purchasing {

namespace {

/// What both lists say of a piece, with `values` after its weight.
GridColumns pieceColumns(const GridColumns &values, const GridColumns &others)
{
    GridColumns columns = {col("IVNumber", "材料编号").count("共0行"),
                           col("SteelCode", "钢种编码"),
                           col("SteelType", "类型"),
                           col("Size", "规格/尺寸"),
                           col("Qty", "件数").sum(),
                           col("Weight", "重量").format("0.###").sum()};
    const GridColumns details = {col("Store", "仓位"),    col("Stock", "货位"),    col("Production", "产地"),
                                 col("Stove", "炉号"),    col("Hardness", "硬度"), col("Flaw", "探伤"),
                                 col("Polishing", "抛光")};
    // The order here is the order on screen: the shared columns, then `values` directly after
    // Weight, then the details, then `others`. In the on-hand list Price and Amt therefore stand
    // between Weight and Store.
    for (const GridColumns *more : {&values, &details, &others})
        columns.insert(columns.end(), more->begin(), more->end());
    return columns;
}

GridColumns receivedColumns()
{
    GridColumns columns =
        pieceColumns({col("ThWeight", "理论重量").format("0.###").sum(), col("Price", "单价").price()},
                     {col("Remark", "备注"), col("SupNumber", "供应编号"), col("SupName", "供应名称"),
                      col("Po", "采购合同"), col("CreateBy", "录入人"), col("CreateTime", "录入时间")});
    // Goes in front of the shared columns, so a row starts with its receipt and IVNumber comes
    // fourth.
    columns.insert(columns.begin(), {col("BillNo", "入库单号"), col("InType", "入库类型"), col("InDate", "入库日期")});
    return columns;
}

} // namespace

TFrm_Steel_In_Qry::TFrm_Steel_In_Qry(QWidget *owner) : QueryWindow(owner, "Frm_Steel_In_Qry", "钢材入库查询")
{
    DataGrid *grid = addList("cxGrid1DBTableView1", receivedColumns(), [this] {
                         return receivedLines(m_received.first(), m_received.last());
                     }).grid;
    // receivedLines does not filter on IsCancelled, so cancelled lines stay in the list and only
    // the red text sets them apart.
    grid->setRowStyle([](const DataRow &line) { return line.flag("IsCancelled") ? CellLook::redText() : CellLook(); });

    Action *muEdit = action("muEdit", "修改信息*", withFocusedRow([this](const DataRow &line) { correct(line); }));
    Action *muDelete = action("muDelete", "取消库存*", withFocusedRow([this](const DataRow &line) { cancel(line); }));
    Action *muLabel = action("muLabel", "打印标签", [this, grid] {
        m_labels.proposeFocusedPiece();
        m_labels.print(*grid);
    });
    Button *btnMake = button("btnMake", "操作(&M)");
    btnMake->withMenu({muEdit->disabledWhenRefused(), muDelete->disabledWhenRefused(), muLabel});
    arrange({m_received, queryButton()}, {btnMake, exportButton("Button2"), closeButton("Button3")});
}

void TFrm_Steel_In_Qry::correct(const DataRow &line)
{
    // Checked before the panel opens, so that nobody fills it in for a piece that is already cut.
    // refuseWithInfo has to leave this function, since nothing else here keeps run from being
    // reached.
    if (const QString refusal = correctionRefusal(line); !refusal.isEmpty())
        refuseWithInfo(refusal);
    if (m_correction.run(line))
        refresh();
}

void TFrm_Steel_In_Qry::cancel(const DataRow &line)
{
    const Message question{.text = "确定删除【" + line.text("IVNumber") + "】吗？请选择 ...",
                           .icon = MessageIcon::Warning,
                           .buttons = {Answer::Ok, Answer::Cancel}};
    if (messageBox(question) != Answer::Ok)
        return;
    // Checked after the question, so that it sees the stock as it is once the user has answered.
    // cancelReceivedPiece requires the same condition again in its batch, for a cut made in
    // between.
    if (const QString refusal = cancellationRefusal(line); !refusal.isEmpty())
        refuseWithInfo(refusal);
    cancelReceivedPiece(line);
    refresh();
}

TFrm_Steel_On_Hand::TFrm_Steel_On_Hand(QWidget *owner) : QueryWindow(owner, "Frm_Steel_On_Hand", "钢材实时库存")
{
    const GridColumns columns =
        pieceColumns({col("Price", "单价").price().internal(), col("Amt", "金额").money().sum().internal()},
                     {col("SteelRemark", "钢种备注"), col("CreateTime", "入库时间")});
    DataGrid *grid = addList("cxGrid1DBTableView1", columns, [this] {
                         return piecesOnHand(cbbSteelCode->trimmed(), cbbSteelType->trimmed());
                     }).grid;
    grid->contextMenu()->addAction(
        action("muDelete", "钢材差异出库*", withFocusedRow([this](const DataRow &piece) { issue(piece); }))
            ->disabledWhenRefused());

    cbbSteelCode->itemsFrom(itemsOf("SELECT SteelCode FROM BS_Steel_List WHERE IsActive = 1 ORDER BY SteelCode", true));
    cbbSteelType->itemsFrom(itemsOf(shapeTypesOnHand(), true));
    chkPrice->onChange([this] { showPrices(chkPrice->isChecked()); });
    Button *print = button("Button4", "打 印(&P)", [this, grid] { m_labels.print(*grid); });
    m_labels.designOn(print);
    arrange({cbbSteelCode, cbbSteelType, queryButton("Button1"), chkPrice},
            {print, exportButton("Button2"), closeButton("Button3")});
}

void TFrm_Steel_On_Hand::showPrices(bool shown)
{
    // Both columns go together, because beside the weight the amount alone would give the price
    // away: 1050 for a weight of 200 is 5.25.
    for (const char *column : {"Price", "Amt"})
        shownList().grid->column(column).visible(shown);
}

void TFrm_Steel_On_Hand::issue(const DataRow &piece)
{
    if (!confirm("【" + piece.text("IVNumber") + "】差异出库？请确认 ..."))
        return;
    issueByDifference(piece.id());
    refresh();
}

} // namespace quvex::purchasing
