/*
 * Makes delivery notes from finished pieces. The upper list shows customers or contracts, and its
 * focused row feeds two details, finished and unfinished. Ticks on finished rows are written to
 * the database as they are set, and the making works from those stored ticks, not from rows passed
 * along. Delivering checks the rules, settles contact and address, makes the note, refreshes and
 * then prints. The view type decides both the head query and the columns shown, so a change of it
 * always queries again.
 */
#include "delivery/making/dv_delivery_make.h"

#include "delivery/making/making_store.h"
#include "delivery/note/note_printer.h"
#include "sales/repricing/op_quotation_price.h"

namespace quvex::delivery {

namespace {

GridColumns headColumns()
{
    return {col("QuoNumber", "合同编号"),      col("CustNumber", "客户编码").count("共0行"),
            col("CustName", "客户名称"),       col("PaymentType", "结算方式"),
            col("CustPo", "客户PO"),           col("BookTime", "下单时间"),
            col("DeliveryRemark", "送货要求"), col("unQty", "未完工件数").sum()};
}

GridColumns finishedColumns()
{
    const auto standsForItsWeighing = [](const DataRow &row) {
        return row.integer("LineNo") == row.integer("MinLine");
    };
    return {col("IsSelect", "选择").tick(),
            col("QuoNumber", "合同编号"),
            col("LineNo", "行"),
            col("SteelCode", "钢种"),
            col("SalesType", "类型"),
            col("Size", "尺寸"),
            col("ttlQty", "订单数"),
            col("Qty", "完工数").sum(),
            col("Weight", "重量").format(looks::weight).sum(),
            col("MergeWeight", "合磅重量").format(looks::weight).blankZero().sumIf(standsForItsWeighing),
            col("NetWeight", "理论重量").format(looks::weight).sum(),
            col("MouldNo", "模号"),
            col("MergeTag", "合磅标识").hidden(),
            col("BookTime", "下单时间").date()};
}

GridColumns unfinishedColumns()
{
    return {col("QuoNumber", "合同编号"), col("LineNo", "行"),
            col("SteelCode", "钢种"),     col("SalesType", "类型"),
            col("Size", "尺寸"),          col("ttlQty", "订单数"),
            col("unQty", "未完工").sum(), col("NetWeight", "理论重量").format(looks::weight).sum(),
            col("MouldNo", "模号"),       col("BookTime", "下单时间").date()};
}

/// Nothing when the user thinks better of it.
std::optional<DeliveryContact> askWhereTo(qint64 customerId)
{
    // With at most one contact and one address there is no dialog in which to cancel, so a plain
    // question takes its place. Either way an empty answer means that nothing is to be made.
    const std::optional<DeliveryContact> only = onlyDeliveryContact(customerId);
    if (!only)
        return SelectDeliveryContact(customerId);
    return confirm("是否确定发运？请选择 ...") ? only : std::nullopt;
}

} // namespace

// Both details are attached to m_heads, which must therefore be initialised first; the order of
// declaration in the class decides that, not the order written here.
TFrm_Delivery_Make::TFrm_Delivery_Make(QWidget *owner)
    : QueryWindow(owner, "Frm_Delivery_Make", "物流发运确认"),
      m_heads(addList("cxHead", headColumns(), [this] { return heads(); })),
      m_finished(addDetail(m_heads, "cxByComp", finishedColumns(), waitingCompletions)),
      m_unfinished(addDetail(m_heads, "cxByUnComp", unfinishedColumns(), unfinishedLines))
{
    m_heads.onRowFocused([this](const DataRow &head) { btnMake->setEnabled(bool(head)); });
    // Teal marks a head with no unfinished pieces left, one that can go out whole.
    m_heads.grid->setRowStyle(
        [](const DataRow &head) { return head.integer("unQty") == 0 ? CellLook::teal() : CellLook(); });
    m_heads.grid->contextMenu()->addAction(muEdit);
    m_heads.grid->column("QuoNumber").onDoubleClick([this](const DataRow &) { muEdit->trigger(); });
    muEdit->onClick(withFocusedRow(
        [this](const DataRow &head) { sales::ShowQuotationPrice(this, head.id("QuoId"), head.text("QuoNumber")); }));
    cbbType->onChange([this] { switchView(); });
    setUpTicks();

    setContent(Column{
        bar({cbbType, edtQuotation, cbbCustomer, chkAll, queryButton()}, {btnMake, closeButton()}),
        Grow{SplitColumn{Grow{m_heads.grid, 2}, Grow{SplitRow{Grow{Group{"已完工未发运信息", {m_finished.grid}}, 5},
                                                              Grow{Group{"订单未完工信息", {m_unfinished.grid}}, 4}},
                                                     3}}}});
    // Comes last because it sets the visibility of controls and columns made above and then runs
    // the first query.
    switchView();
}

Sql TFrm_Delivery_Make::heads() const
{
    const WaitingFilter filter{.contractNumber = edtQuotation->trimmed(), .customerNumber = cbbCustomer->text()};
    // By customer the tick box for all contracts is hidden, and its state is left out of account
    // even if it was ticked before.
    if (!isByContract())
        return waitingCustomers(filter);
    return chkAll->isChecked() ? contractsInProgress(filter) : waitingContracts(filter);
}

void TFrm_Delivery_Make::switchView()
{
    const bool byContract = isByContract();
    chkAll->setVisible(byContract);
    muEdit->setVisible(byContract);
    // A head row by customer covers several contracts, so fields of a single contract have no one
    // value there. The details then show the contract number instead, which would only repeat
    // itself under a contract.
    for (const char *column : {"QuoNumber", "CustPo", "BookTime", "DeliveryRemark"})
        m_heads.grid->column(column).visible(byContract);
    m_heads.grid->column("PaymentType").visible(!byContract);
    for (DataGrid *grid : {m_finished.grid, m_unfinished.grid}) {
        grid->column("QuoNumber").visible(!byContract);
        grid->column("MouldNo").visible(byContract);
        grid->column("BookTime").visible(byContract);
    }
    // Needed even when no filter has changed, since heads() picks its query by the view.
    runQuery();
}

void TFrm_Delivery_Make::setUpTicks()
{
    // Saves the tick at once, as makeNote() is given no list of rows, and returns true to let the
    // edit stand.
    const auto store = [](const DataRow &completion, const QVariant &ticked) {
        tickCompletion(completion, ticked.toBool());
        return true;
    };
    // Pieces weighed together are ticked together, but the grid has changed only the edited row.
    // For such a row the data is read again to show the others; a row weighed alone needs no
    // reload.
    const auto showWholeWeighing = [this](const DataRow &completion) {
        if (!completion.flag("IsMerge"))
            return;
        const KeepPosition keep(m_finished.grid, "Id");
        m_finished.data.reload();
    };
    m_finished.grid->column("IsSelect").accept(store).onEdited(showWholeWeighing).onHeaderClick([this] { tickAll(); });
    // The footers thus show what would go on the note, not what is waiting.
    m_finished.grid->sumOnlyTicked("IsSelect");
    // The making takes whatever is ticked, so no filter may hide a tick.
    m_finished.grid->disable(DataGrid::Filtering);
}

void TFrm_Delivery_Make::tickAll()
{
    if (!m_heads.row())
        return;
    // The focused row sets the direction for all: if it is unticked, everything gets ticked, even
    // when other rows already are; if it is ticked, everything is cleared. The change is stored
    // for the whole head, so the grid has to be read again.
    tickAllCompletions(m_heads.row(), !m_finished.row().flag("IsSelect"));
    const KeepPosition keep(m_finished.grid, "Id");
    m_finished.data.reload();
}

void TFrm_Delivery_Make::deliver(const DataRow &head)
{
    // Unfinished lines alone do not stop a delivery; they do so only for a customer who takes
    // whole contracts.
    if (!m_unfinished.data.isEmpty() && takesWholeContractsOnly(head))
        refuseWithInfo("此客要求整单发运，有未完工项。");
    if (m_finished.data.ticked("IsSelect").empty())
        refuseWithInfo("未选择任何数据，请检查 ...");
    // Asked after the checks, so nobody chooses an address for a delivery that is then refused.
    const std::optional<DeliveryContact> to = askWhereTo(head.id("CustId"));
    if (!to)
        return;

    // orRefuse() ends the delivery if the database declines, so the steps below have the number of
    // a note that was made.
    const QString number = makeNote(head, *to).orRefuse().text("DNumber");
    refresh(); // first, because the note exists whatever becomes of its print
    NotePrinter().printRpt(number, {.isFromMake = true});
}

} // namespace quvex::delivery
