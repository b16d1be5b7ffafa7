/*
 * Shows the logged versions of delivery notes with the lines that belonged to each, and previews
 * one of them. versions() fills the upper list from the head log, and the focused row's Id then
 * selects the lines. Heads, sums and lines must all be read as Version::Logged, or old heads would
 * appear beside present figures.
 */
#include "delivery/queries/dv_delivery_print_log.h"

#include "delivery/note/note_columns.h"
#include "delivery/note/note_printer.h"
#include "delivery/note/note_store.h"

namespace quvex::delivery {

TFrm_Delivery_Print_Log::TFrm_Delivery_Print_Log(QWidget *owner)
    : QueryWindow(owner, "Frm_Delivery_Print_Log", "货单变更查询")
{
    m_changed.begin->setObjectName("dtpStart");
    QueryList &heads =
        addList("cxGrid1DBTableView1",
                {col("Id", "ID"), col("DeliveryNo", "送货单号"), col("Type", "类型"), col("EditName", "修改人"),
                 col("EditTime", "修改时间"), col("CustNumber", "客户编码"), col("CustName", "客户名称"),
                 col("QuoNumber", "合同编号"), col("Qty", "件数").sum(), col("Weight", "重量").format("0.###").sum(),
                 col("Amt", "金额").money().sum(), col("IsTax", "有表头"), col("IsFromCust", "来料加工"),
                 col("IsReceive", "已返单"), col("IsActive", "可用"), col("PaymentType", "结算方式"),
                 col("CustPo", "客户PO"), col("SalesMan", "销售员")},
                [this] { return versions(); });
    // The id passed on is that of the row in DV_Delivery_Head_Log.
    QueryList &lines = addDetail(heads, "tbLine", noteLineColumns(),
                                 [](const DataRow &version) { return noteLines(version.id(), Version::Logged); });

    Button *btnPrint = button("btnPrint", "预 览(&P)",
                              withFocusedRow([](const DataRow &version) { NotePrinter().previewLogged(version.id()); }))
                           ->disabled();
    heads.grid->setRowStyle(noteLook);
    // lines refers to the list that addDetail returned, not to a local object, so the handler can
    // use it after the constructor has ended. The preview button starts disabled and then follows
    // IsActive of the focused version.
    heads.onRowFocused([&lines, btnPrint](const DataRow &version) {
        showColumnsOf(version, lines.grid);
        btnPrint->setEnabled(version.flag("IsActive"));
    });
    arrange({m_changed, edtDelivery, btnCust, queryButton()}, {btnPrint, closeButton()});
}

Sql TFrm_Delivery_Print_Log::versions() const
{
    // The customer's Attribute1 to Attribute7 have no column in the list; they travel in the row
    // that is handed to showColumnsOf. The LEFT JOIN keeps versions whose customer is gone. A NULL
    // ReceiveBy gives IsReceive 0.
    return {R"(
        SELECT H.Id, H.Type, H.DeliveryNo, H.CustNumber, H.CustName, H.SalesMan, H.PaymentType, H.QuoNumber, H.CustPo,
               H.IsTax, H.IsFromCust, H.IsActive, H.EditName, H.EditTime,
               CAST(IIF(H.ReceiveBy <> '', 1, 0) AS BIT) AS IsReceive,
               C.Attribute1, C.Attribute2, C.Attribute3, C.Attribute4, C.Attribute5, C.Attribute6, C.Attribute7, :sums
        FROM DV_Delivery_Head_Log H
        LEFT JOIN BS_Customer_List C ON C.Id = H.CustId
        WHERE :filter
        ORDER BY H.EditTime DESC, H.Id DESC)",
            {{"sums", noteSums(Version::Logged)},
             {"filter", Conditions()
                            .days("H.EditTime", m_changed.first(), m_changed.last())
                            .contains("H.DeliveryNo", edtDelivery->trimmed())
                            .equals("H.CustNumber", btnCust->trimmed())}}};
}

} // namespace quvex::delivery
