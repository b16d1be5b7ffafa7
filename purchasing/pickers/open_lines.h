#pragma once

#include "shell/helpers/sql.h"

class QWidget;

/// The dialogs from which a bill takes the open lines of an earlier one. The user ticks lines and may change their
/// pieces, which scales their weight. Each returns the ticked lines, and none when the user cancels.
namespace quvex::purchasing {

/// Lines of booked sales contracts to buy steel for: OrderId, QuoNumber, CustNumber, CustAliasName, LineId, LineNo,
/// SalesType, SteelCode, SteelDesc, Production, IsRing, the sizes and their allowances, Size, Qty, Weight, Hardness,
/// Tolerance, Chamfer and ProdRemark.
Rows PickOpenOrderLines(QWidget *owner);

/// Lines of booked contracts to send out for that type of processing, with the same fields.
Rows PickOutsourceLines(QWidget *owner, const QString &exProdType);

/// Lines of approved purchase contracts to receive, at first of those whose number contains `poNumber`: PoNumber,
/// SupNumber, SupAliasName, DeliveryDate, ApproveDate, PoLineId, SteelCode, Production, Thick, Width, Length, Size,
/// MPrice, Qty and PoWeight as ordered, comQty and comWeight as received, and unQty and unWeight to receive now.
Rows PickOpenPurchaseLines(QWidget *owner, const QString &poNumber);

} // namespace quvex::purchasing
