/*
 * Books an approved contract: the row is stamped first, and only the user whose stamp took effect
 * goes on to certificate, status and sheets.
 */
#include "sales/booking/booking.h"

#include "admin/bills/bill_state.h"
#include "platform/ui/messages.h"
#include "sales/contract/contract_store.h"

namespace quvex::sales {

namespace {

// Stays empty until setSheetPrinter is called; booking then works without showing sheets.
SheetPrinter sheetPrinter;

/// Of two users who book at once, only one changes the row.
bool markBooked(qint64 quoId, QDate deliveryDate)
{
    // The conditions are part of the update itself, so a second booking changes 0 rows and yields
    // false. Without a delivery date, ISNULL keeps the one stored.
    return execute(R"(
        UPDATE OP_Quotation_Head
        SET BookBy = :myEmpName, BookTime = GETDATE(), QuoStatus = '已下单',
            DeliveryDate = ISNULL(CAST(:deliveryDate AS DATE), DeliveryDate)
        WHERE Id = :id AND ApproveStatus = :approved AND ISNULL(BookBy, '') = '')",
                   {{"id", quoId}, {"deliveryDate", deliveryDate}, {"approved", admin::state::Approved}})
           == 1;
}

} // namespace

void setSheetPrinter(SheetPrinter printer)
{
    sheetPrinter = std::move(printer);
}

void bookContract(qint64 quoId, const QString &quoNumber, QDate deliveryDate)
{
    if (!markBooked(quoId, deliveryDate))
        refuseWithWarning("已重复下单或状态错误 ...", nullptr, "提示");
    refreshCertificate(quoNumber).orRefuse();
    execute("EXEC Sp_Quotation_Status :id", {{"id", quoId}});
    if (sheetPrinter)
        sheetPrinter(quoId);
}

bool askAndBookContract(qint64 quoId, const QString &quoNumber)
{
    // The list's current row is booked, so the question names it.
    if (!confirm("是否确认下单？请选择 ...\n\n合同编号：" + quoNumber))
        return false;
    // Passes no date, so the contract keeps its own.
    bookContract(quoId, quoNumber);
    return true;
}

} // namespace quvex::sales
