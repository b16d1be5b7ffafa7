/*
 * Lists printed delivery notes that were sent by courier, with the tracking state stored in the
 * head. The constructor fills the two combos from the database, and parcels() turns their choice,
 * the print dates and a number into the query.
 */
#include "delivery/queries/dv_kuaidi_qry.h"

#include "delivery/note/note_store.h"
#include "shell/helpers/controls.h"

namespace quvex::delivery {

TFrm_Kuaidi_Qry::TFrm_Kuaidi_Qry(QWidget *owner) : QueryWindow(owner, "Frm_Kuaidi_Qry", "快递信息查询")
{
    cbbKDCom->itemsFrom(itemsOf("SELECT KDName FROM BS_Kuaidi_List WHERE Active = 1 ORDER BY Id", true));
    // DATEDIFF counts month boundaries: on 15 August, 1 February is still 6 months back and
    // passes, 31 January is 7 and does not. The second bound is looser and drops nothing more, but
    // compares the bare column, which an index can serve.
    cbbKDState->itemsFrom(itemsOf(R"(
        SELECT DISTINCT KDState FROM DV_Delivery_Head
        WHERE KDCom <> '' AND KDState <> '' AND DATEDIFF(MONTH, PrintTime, GETDATE()) <= 6
          AND PrintTime > DATEADD(MONTH, -7, GETDATE()))",
                                  true));

    addList("cxGridList",
            {col("DeliveryNo", "送货单号").count("共0单"), col("CustNumber", "客户编码"), col("CustName", "客户名称"),
             col("KDName", "快递公司"), col("KDNum", "快递单号"), col("KDState", "当前状态"),
             col("KDContext", "最新物流信息"), col("KDTime", "物流时间"), col("Qty", "件数").sum(),
             col("Weight", "重量").format("0.###").sum(), col("KDBy", "发货人"), col("KDPhone", "联系电话"),
             col("DeliveryType", "送货方式"), col("DeliveryDate", "送货日期").date(), col("SalesMan", "销售员"),
             col("PrintBy", "列印人"), col("PrintTime", "列印时间"), col("KDUpdate", "更新时间")},
            [this] { return parcels(); });
    arrange({m_printed, cbbKDCom, cbbKDState, edtNumber, queryButton()},
            {exportButton("Button2"), closeButton("Button3")});
}

Sql TFrm_Kuaidi_Qry::parcels() const
{
    // The head stores the courier's code while the combo offers names, hence the filter on
    // K.KDName. A code missing from BS_Kuaidi_List leaves KDName NULL, and such a condition drops
    // it.
    return {R"(
        SELECT H.Id, H.DeliveryNo, H.CustNumber, H.CustName, H.DeliveryType, H.DeliveryDate, H.SalesMan, H.PrintBy,
               H.PrintTime, H.KDBy, H.KDCom, H.KDNum, H.KDPhone, H.KDState, H.KDTime, H.KDContext, H.KDUpdate, K.KDName,
               :sums
        FROM DV_Delivery_Head H
        LEFT JOIN BS_Kuaidi_List K ON K.KDCode = H.KDCom
        WHERE :filter
        ORDER BY H.PrintTime DESC)",
            {{"sums", noteSums()},
             {"filter", Conditions("H.KDCom <> '' AND H.PrintBy <> ''")
                            .days("H.PrintTime", m_printed.first(), m_printed.last())
                            .equals("K.KDName", cbbKDCom->trimmed())
                            .equals("H.KDState", cbbKDState->trimmed())
                            .addIf(!edtNumber->isBlank(), "(H.DeliveryNo LIKE :number OR H.KDNum LIKE :number)",
                                   {{"number", containing(edtNumber->trimmed())}})}}};
}

} // namespace quvex::delivery
