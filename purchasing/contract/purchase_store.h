#pragma once

#include "shell/helpers/sql.h"

namespace quvex::purchasing {

/// Which approved purchase contracts a list shows.
struct ApprovedPurchases
{
    QDate first; ///< Of their approval.
    QDate last;
    QString supNumber;
};

/// A row for each line, with what has been received. LineId is the purchase line's own id.
Sql purchaseLines(const ApprovedPurchases &contracts, bool onlyUnfinished);
/// A row for each contract that has been printed, or for each that has not.
Sql purchasesToPrint(const ApprovedPurchases &contracts, bool printed);
/// A row for each line of one contract, as its templates know them. None once it is no longer approved.
Rows purchasePrintRows(qint64 contractId);

void markPurchasePrinted(qint64 contractId);
void setPurchaseLineStatus(qint64 lineId, const QString &status);
void setPurchaseStatus(qint64 contractId, const QString &status);

/// Why a contract cannot be unapproved.
inline const QString PurchaseWasReceived = QStringLiteral("已采购入库，不可反审！");
inline const QString PurchaseStateChanged = QStringLiteral("采购合同状态已改变,请刷新重试...");

/// Whether any steel receipt, approved or not, refers to one of its lines.
bool hasReceipts(qint64 contractId);
/// Sets an approved contract without receipts back to rejected; throws when it is no such contract any more.
void unapprovePurchase(const QString &poNumber, qint64 contractId);

} // namespace quvex::purchasing
