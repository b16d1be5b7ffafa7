#pragma once

#include <QDate>
#include <QString>

#include <functional>

/// Booking ("下单") hands an approved contract to production.
namespace quvex::sales {

/// Shows the workshop's sheets of a contract. They belong to production, so the program's entry supplies this.
using SheetPrinter = std::function<void(qint64 quoId)>;
void setSheetPrinter(SheetPrinter printer);

/// Stamps the contract, has its certificate and status made, and shows its sheets. A valid `deliveryDate` replaces the
/// contract's. Refuses, which ends the running command, when the contract is no longer approved and unbooked.
void bookContract(qint64 quoId, const QString &quoNumber, QDate deliveryDate = {});

/// The same after asking. False when the user declines.
bool askAndBookContract(qint64 quoId, const QString &quoNumber);

} // namespace quvex::sales
