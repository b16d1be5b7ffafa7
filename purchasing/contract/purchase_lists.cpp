/*
 * Builds three windows on purchase contracts: one to approve them, one to query their lines and
 * one to print them. Their columns are put together by joined() from shared groups, so a change to
 * a group shows in each window that uses it. In the query window a row is a contract line, and its
 * actions work on that line or on the whole contract. After a change or a print the list is
 * refreshed to show the new state.
 */
#include "purchasing/contract/purchase_lists.h"

namespace quvex::purchasing {

namespace {

GridColumns joined(std::initializer_list<GridColumns> groups)
{
    GridColumns all;
    // Keeps the order of the groups, which is the order of the columns on screen. The columns are
    // copied, since the elements of an initializer_list are const.
    for (const GridColumns &group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

GridColumns contractColumns()
{
    return {col("PoNumber", "合同编号"),     col("SupNumber", "供应编码"),
            col("SupName", "供应名称"),      col("IsTax", "含税"),
            col("Payment", "结算方式"),      col("DeliveryType", "交货方式"),
            col("DeliveryDate", "要求交货"), col("Remark", "备注信息"),
            col("OrgName", "所属公司")};
}

GridColumns steelColumns()
{
    return {col("SteelCode", "钢种编码"),
            col("Production", "产地"),
            col("Thick", "厚/直径"),
            col("Width", "宽度").blankZero(),
            col("Length", "长度"),
            col("Qty", "件数").sum(),
            col("PoWeight", "重量").format("0.###").sum()};
}

// The remark's field differs by query: where lines are read alone it is "Remark", but in
// queryColumns() that name belongs to the contract, and the line's own is "LineRemark".
GridColumns priceAndDetailColumns(const QString &remarkField)
{
    return {col("MPrice", "材料单价").price(),
            col("MUnit", "单位"),
            col("PPrice", "加工单价").price().blankZero(),
            col("PUnit", "单位"),
            col("Amt", "金额").money().sum(),
            col("ThickAdd", "厚余量").blankZero(),
            col("WidthAdd", "宽余量").blankZero(),
            col("LengthAdd", "长余量").blankZero(),
            col("DeliveryStatus", "交货状态"),
            col("Hardness", "硬度要求"),
            col("Tolerance", "公差"),
            col(remarkField, "备注"),
            col("QuoNumber", "销售合同"),
            col("LineNo", "行号").blankZero()};
}

GridColumns queryColumns()
{
    // Rows are contract lines, so the fields of the contract repeat on each of its lines.
    return joined({{col("PoNumber", "合同编号"), col("SupName", "供应名称"), col("DeliveryDate", "要求交货")},
                   steelColumns(),
                   {col("comQty", "入库件数").blankZero().sum(),
                    col("comWeight", "入库重量").format("0.###").blankZero().sum(), col("Status", "采购状态")},
                   priceAndDetailColumns("LineRemark"),
                   {col("SupNumber", "供应编码"), col("IsTax", "含税"), col("Payment", "结算方式"),
                    col("DeliveryType", "交货方式"), col("ShipNumber", "物流编码"), col("ShipName", "物流名称"),
                    col("ShipPrice", "运费(Kg)").blankZero(), col("ShipTax", "运费含税"), col("Remark", "合同备注"),
                    col("ApproveStatus", "单据状态"), col("OrgName", "所属公司"), col("CreateBy", "制单人"),
                    col("CreateTime", "制单时间"), col("UpdateBy", "修改人"), col("UpdateTime", "修改时间")}});
}

} // namespace

TFrm_Purchase_Confirm::TFrm_Purchase_Confirm(QWidget *owner)
    : BillInbox(owner, "Frm_Purchase_Confirm", "采购合同审核", admin::bills::Purchase)
{
    start({.texts = {.listPage = "待审批合同",
                     .linePage = "合同详情",
                     .alreadyDecided = "采购合同已审核或被驳回,请刷新重试...",
                     .rejectQuestion = "是否驳回采购合同？请选择 ...",
                     .rejectFailed = "此合同驳回失败...",
                     .alreadyDecidedOnReject = "此合同已审核或已被驳回,请刷新重试..."},
           .list = joined({contractColumns(), {col("SubmitBy", "提交人"), col("SubmitTime", "提交时间")}}),
           .linesSql = "SELECT * FROM Po_Purchase_Line WHERE HeadId = :id ORDER BY Id",
           .lines = joined({steelColumns(), priceAndDetailColumns("Remark")})});
}

// The query

TFrm_Purchase_Qry::TFrm_Purchase_Qry(QWidget *owner) : QueryWindow(owner, "Frm_Purchase_Qry", "采购合同查询")
{
    // Keyed by LineId because a contract with three lines gives three rows with the same contract
    // id. In the actions below, line.id() is the contract and line.id("LineId") the line.
    addList("tbList", queryColumns(), [this] {
        return purchaseLines({m_approved.first(), m_approved.last(), cbbSup->text()}, chkUnfinished->isChecked());
    }).keyedBy("LineId");

    Action *muBack =
        action("muBack", "采购合同反审*", withFocusedRow([this](const DataRow &line) { unapprove(line); }));
    Action *N2 = action("N2", "采购状态变更", withFocusedRow([this](const DataRow &line) { changeStatus(line); }));
    arrange({m_approved, cbbSup, chkUnfinished, queryButton()},
            {button("btnMake", "操作(&M)")->withMenu({muBack->disabledWhenRefused(), N2}), exportButton("btnOutput"),
             closeButton()});
    // Comes last, as the query reads the filters and fills the list set up above.
    runQuery();
}

void TFrm_Purchase_Qry::changeStatus(const DataRow &line)
{
    // Cleared at each opening, so that a change meant for one line doesn't reach the whole
    // contract because of an earlier choice.
    chkAll->setChecked(false);
    cbbStatus->setText(line.text("Status"));
    if (!ShowPanelAsDialog(pnlStatus, "状态变更"))
        return;
    if (chkAll->isChecked())
        setPurchaseStatus(line.id(), cbbStatus->text());
    else
        setPurchaseLineStatus(line.id("LineId"), cbbStatus->text());
    refresh();
}

void TFrm_Purchase_Qry::unapprove(const DataRow &line)
{
    if (!confirm("确定反审" + line.text("PoNumber") + "？请选择 ..."))
        return;
    // Asked after the confirmation, so that goods received while the question was open still
    // count. The step below relies on the refusal ending the action.
    if (hasReceipts(line.id()))
        refuseWithWarning(PurchaseWasReceived, nullptr, "提示");
    unapprovePurchase(line.text("PoNumber"), line.id());
    refresh();
}

// Printing

TFrm_Purchase_Print::TFrm_Purchase_Print(QWidget *owner) : QueryWindow(owner, "Frm_Purchase_Print", "采购合同列印")
{
    const GridColumns columns = joined({contractColumns(),
                                        {col("ApproveBy", "审核人"), col("ApproveTime", "审核时间"),
                                         col("PrintBy", "列印人"), col("PrintTime", "列印时间")}});
    const QueryList &list = addList("tbList", columns, [this] {
        return purchasesToPrint({m_approved.first(), m_approved.last(), cbbSup->text()}, chkReprint->isChecked());
    });

    // Shared by the double click and the button, so both print in the same way.
    const RowAction print = [this](const DataRow &contract) { PoPrint(contract.id()); };
    list.grid->setSelection(DataGrid::Selection::Row);
    list.grid->onDoubleClick(print);
    Button *btnPrint = button("btnPrint", "列 印(&G)", withFocusedRow(print));
    m_job.designOn(btnPrint);
    arrange({m_approved, cbbSup, chkReprint, queryButton()}, {btnPrint, closeButton()});
    runQuery();
}

void TFrm_Purchase_Print::PoPrint(qint64 contractId)
{
    // Read anew at the moment of printing, not taken from the list, which may be out of date. No
    // rows means that the contract no longer qualifies.
    const Rows lines = purchasePrintRows(contractId);
    if (lines.isEmpty())
        refuseWithInfo(PurchaseStateChanged);
    // Captures the id by value, so it stays valid if printing calls this after PoPrint() has
    // returned. With the reprint box ticked the contract isn't marked again.
    const auto afterPrint = [this, contractId] {
        if (!chkReprint->isChecked())
            markPurchasePrinted(contractId);
        refresh();
    };
    m_job.setDataset("frxDBRpt", lines.table());
    // The first line exists, as an empty result was refused above. The supplier's id is passed as
    // customerId.
    m_job.print({.customerId = lines[0].id("SupId"), .lineCount = lines.size()},
                {.exportName = lines[0].text("PoNumber"), .afterPrint = afterPrint});
}

} // namespace quvex::purchasing
