/*
 * Builds and runs the SQL behind the receipt of signed notes. Both ways of receiving share one
 * guarded batch and differ only in the extra column they write. The remaining functions query a
 * note's receivable and steels, keep its adjustment line, and fetch the photo of its signed copy.
 */
#include "delivery/receipt/receipt_store.h"

#include "delivery/note/note_rules.h"
#include "delivery/note/note_store.h"
#include "middleware/comp/rf_file_transfer.h"
#include "shell/helpers/texts.h"
#include "shell/session/data_module.h"
#include "shell/session/session.h"

namespace quvex::delivery {

namespace {

void receive(const std::vector<DataRow> &notes, const NamedValues &values)
{
    // Taken once before the loop, so every note of the batch bears the same name and time.
    const NamedValues stamp{{"ReceiveBy", session().empName}, {"ReceiveTime", serverNow()}};
    SqlBatch batch;
    for (const DataRow &note : notes) {
        // The ISNULL test matches a head only while nobody has stamped it, NULL or empty alike. A
        // note received meanwhile changes no row, which requireChange turns into the message with
        // its number.
        batch.add(updateSql("DV_Delivery_Head", values + stamp, byId(note.id()) + " AND ISNULL(ReceiveBy, '') = ''"))
            .requireChange("【" + note.text("DeliveryNo") + "】状态已改变，请刷新重试 ...");
    }
    batch.run();
}

} // namespace

Sql printedNotes(const Conditions &filter)
{
    // PrintBy <> '' also drops heads where it is NULL; Id settles the order of notes printed at
    // the same time.
    return {R"(
        SELECT H.Id, H.DeliveryNo, H.CustId, H.CustNumber, H.CustName, H.CustAliasName, H.SalesMan, H.IsTax,
               H.IsFromCust, H.PaymentType, H.PrintBy, H.PrintTime, H.ReceiveBy, H.ReceiveTime, H.QuoNumber, :sums
        FROM DV_Delivery_Head H
        WHERE H.PrintBy <> '' AND :filter
        ORDER BY H.PrintTime DESC, H.Id DESC)",
            {{"sums", noteSums()}, {"filter", filter}}};
}

void receiveHandMade(const std::vector<DataRow> &notes)
{
    receive(notes, {{"IsEdit", false}});
}

void receiveFromDriver(const std::vector<DataRow> &notes, const QString &driver)
{
    receive(notes, {{"Driver", driver}});
}

bool hasFinancialData(qint64 noteId)
{
    // One matching row is enough; an amount that is NULL does not count, as NULL <> 0 is not true
    // in SQL.
    return QueryHasRows(
        "SELECT 1 FROM AR_Account_List WHERE DeliveryId = :id AND (rcAmt <> 0 OR icAmt <> 0 OR IsChk = 1)",
        {{"id", noteId}});
}

Rows steelsOf(qint64 noteId)
{
    return query("SELECT DISTINCT SteelId, SteelCode FROM DV_Delivery_Line WHERE HeadId = :id AND SteelCode <> ''",
                 {{"id", noteId}});
}

bool addAdjustment(qint64 noteId, const Adjustment &adjustment)
{
    // The head supplies the row, so an unknown id inserts nothing and gives false, just as a line
    // that already has AdjustmentSortNo does. The one weight fills Weight and NetWeight, the one
    // amount MAmt and LineAmt.
    return 0 < execute(R"(
        INSERT INTO DV_Delivery_Line (
            HeadId, SortNo, SalesType, ProdType, SteelId, SteelCode, WtType, Weight, NetWeight,
            MUnit, PUnit, HUnit, MAmt, LineAmt, Remark)
        SELECT Id, :sortNo, :salesType, :kind, :steelId, :steelCode, '理论', :weight, :weight,
               '件', '件', '公斤', :amount, :amount, :remark
        FROM DV_Delivery_Head
        WHERE Id = :id AND NOT EXISTS (SELECT 1 FROM DV_Delivery_Line WHERE HeadId = :id AND SortNo = :sortNo))",
                       {{"id", noteId},
                        {"sortNo", AdjustmentSortNo},
                        {"salesType", adjustment.salesType},
                        {"kind", adjustment.kind},
                        {"steelId", adjustment.steelId},
                        {"steelCode", adjustment.steelCode},
                        {"weight", adjustment.weight},
                        {"amount", adjustment.amount},
                        {"remark", adjustment.remark}});
}

void deleteAdjustment(qint64 lineId)
{
    deleteRow("DV_Delivery_Line", lineId);
}

std::optional<QString> downloadSignedCopy(const QString &deliveryNo)
{
    const QString name = deliveryNo + ".jpg";
    TRFFileTransfer files;
    files.Connection = &DM().RFConnection();
    if (!files.Download(session().orgFolder("imgs\\delivery") + '\\' + name, TempFolderPath() + name))
        return std::nullopt;
    return TempFolderPath() + name;
}

} // namespace quvex::delivery
