#pragma once

#include <QDate>
#include <QString>

#include <functional>

/// Booking ("下单") hands an approved contract to production.
namespace quvex::sales {

/// The condition that a head A is approved and waits for its booking. In two halves, each of which an index serves.
inline constexpr char AwaitsBooking[] = R"(A.Id IN (
    SELECT Id FROM OP_Quotation_Head WHERE ApproveStatus = '已审核' AND BookBy IS NULL
    UNION ALL
    SELECT Id FROM OP_Quotation_Head WHERE ApproveStatus = '已审核' AND BookBy = ''))";

/// Shows the workshop's sheets of a contract. They belong to production, so the program's entry supplies this.
using SheetPrinter = std::function<void(qint64 quoId)>;
void setSheetPrinter(SheetPrinter printer);

/// Stamps the contract, has its certificate and status made, and shows its sheets. A valid `deliveryDate` replaces the
/// contract's. Refuses, which ends the running command, when the contract is no longer approved and unbooked.
void bookContract(qint64 quoId, const QString &quoNumber, QDate deliveryDate = {});

/// The same after asking. False when the user declines.
bool askAndBookContract(qint64 quoId, const QString &quoNumber);

} // namespace quvex::sales
