#pragma once

#include <QString>

class QWidget;

namespace quvex::sales {

/// Keeps a snapshot of the contract, then lets the user correct the prices of its lines that are on no delivery note.
void ShowQuotationPrice(QWidget *owner, qint64 quoId, const QString &quoNumber);

} // namespace quvex::sales
