/*
 * Fills the frame of SheetList for the workshop's order sheets and adds changing, deleting and
 * marking as printed. The constructor declares columns and commands and ends with start(), which
 * already runs a query for sales contracts. When the Tag arrives, event() lets showKind() switch
 * the kind and query again. Printing goes through print() to m_sheets, and its result tells the
 * base class whether to read the list again.
 */
#include "production/sheets/oe_order_print.h"

#include "admin/bills/bill_kind.h"
#include "sales/booking/booked_change.h"

namespace quvex::production {

TFrm_Order_Print::TFrm_Order_Print(QWidget *owner) : SheetList(owner, "Frm_Order_Print", "加工单列印")
{
    btnEdit->checksOwnRight()->withMenu({muDelete->checksOwnRight(), nullptr, muPrinted});
    m_sheets.designOn(btnPrint);
    m_booked.begin->setCaption("下单日期始");
    m_booked.end->setCaption("下单日期至");
    // printedBy names the head's column by which the base class tells contracts still to be
    // printed from those for a reprint.
    start({.printedBy = "OrderPrintBy",
           .contracts = {col("Id", "ID"), col("QuoNumber", "合同编号"), col("CustNumber", "客户编码"),
                         col("CustName", "客户名称"), col("CustAliasName", "客户简称"), col("PaymentType", "结算方式"),
                         col("CustPo", "客户PO"), col("SalesMan", "销售员"), col("DeliveryDate", "交货日期"),
                         col("DeliveryRemark", "送货说明"), col("Remark", "备注"), col("IsUrgent", "急单"),
                         col("IsFromCust", "来料加工"), col("OrgName", "所属公司"), col("BookBy", "下单人"),
                         col("BookTime", "下单时间")},
           .lines = {col("LineNo", "行号"), col("SalesType", "销售类型"), col("ProdType", "生产工艺"),
                     col("SteelCode", "钢种编码"), col("SteelDesc", "通用牌号"), col("MarginType", "余量模式").hidden(),
                     col("Thick", "厚度").format("0.##"), col("Width", "宽度").format("0.##"),
                     col("Length", "长度").format("0.##"), col("Qty", "件数"), col("Weight", "重量").format("0.###"),
                     col("Tolerance", "公差"), col("Chamfer", "倒角"), col("Hardness", "要求硬度"),
                     col("MouldNo", "模号"), col("HotProd", "打直角").internal(), col("DeliveryFlag", "发运标识"),
                     col("ProdRemark", "备注")},
           .options = {chkNotExProd},
           .commands = {btnEdit}});
}

/// The shell gives the Tag after it has made the window.
bool TFrm_Order_Print::event(QEvent *event)
{
    // Other dynamic properties raise the same event, so the kind is compared first. With Tag 1 the
    // first event finds false against true and switches; later ones find true against true and do
    // not query again.
    if (event->type() == QEvent::DynamicPropertyChange && m_listsHeatContracts != (tagOf(this) == 1))
        guarded([this] { showKind(); });
    return SheetList::event(event);
}

void TFrm_Order_Print::showKind()
{
    // Must be set before runQuery(), because kindCondition() reads it while the SQL is built.
    m_listsHeatContracts = tagOf(this) == 1;
    lineGrid()->column("HotProd").visible(m_listsHeatContracts);
    runQuery();
}

Sql TFrm_Order_Print::kindCondition() const
{
    if (m_listsHeatContracts)
        return admin::bills::HeatContract.condition();
    // The alias A is the head in contractsSql(). One line of the three parent types is enough to
    // list a sales contract; one that has none of them does not appear here.
    return admin::bills::SalesContract.condition() + R"( AND EXISTS (
        SELECT 1 FROM OP_Quotation_Line L JOIN BS_Sales_Type T ON T.SalesType = L.SalesType
        WHERE L.HeadId = A.Id AND T.ParentType IN ('开料', '加工', '精料')))";
}

bool TFrm_Order_Print::print(const DataRow &contract, const QVariantList &lineIds)
{
    // The reprint box decides both the mark on the sheet and whether the contract is stamped, so
    // it is handed on with the lines.
    return m_sheets.printContract({.quoId = contract.id(),
                                   .lineIds = lineIds,
                                   .isReprint = isReprint(),
                                   .withoutOutsourced = chkNotExProd->isChecked()});
}

void TFrm_Order_Print::reopen(const DataRow &contract)
{
    if (sales::editBookedContract(btnEdit, contract, sales::ApprovalFlow::Keep))
        refresh();
}

void TFrm_Order_Print::remove(const DataRow &contract)
{
    if (sales::deleteBookedContract(muDelete, contract, "单号【" + contract.text("QuoNumber") + "】删除成功！"))
        refresh();
}

void TFrm_Order_Print::markPrinted(const DataRow &contract)
{
    if (!confirm("是否将【" + contract.text("QuoNumber") + "】改为已列印状态？") || isReprint())
        return;
    // Sets the same stamp as a real print, without printing; after the refresh the contract is
    // found under reprint.
    markContractPrinted(contract.id());
    refresh();
}

} // namespace quvex::production
