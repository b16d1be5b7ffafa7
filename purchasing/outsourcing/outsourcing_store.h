#pragma once

#include "shell/helpers/sql.h"

namespace quvex::purchasing {

/// Reads the lines of order `:id`, with the steel and sizes of their contract lines.
inline const QString OutsourcingLinesSql =
    QStringLiteral("SELECT * FROM V_ExProd_Line WHERE HeadId = :id ORDER BY SortNo, Id");

/// The lines of the orders approved on those days, with their pieces returned (ComQty) and open (unComQty).
/// LineId is the order line's own id, and Qty2, the pieces to take back now, starts as all that are open.
Sql outsourcedLines(QDate first, QDate last, const QString &supNumber, bool onlyOpen);
/// The lines of the returns made on those days.
Sql returnedLines(QDate first, QDate last, const QString &supNumber);

/// The columns by which the lines of a printed order can be sorted.
QStringList outsourcingPrintColumns();
/// A row for each line of an approved order, as its templates know them. `orderBy` may name the head A, the line B,
/// the contract line C and the contract D.
Rows outsourcingPrintRows(qint64 orderId, const QString &orderBy);
/// Without `overwrite` an earlier print stays on record.
void markOutsourcingPrinted(qint64 orderId, bool overwrite);

/// Takes back Qty2 pieces of each of these rows of outsourcedLines().
ProcedureResult returnGoods(const std::vector<DataRow> &lines);
ProcedureResult cancelOutsourcing(qint64 orderId, qint64 lineId, bool wholeOrder);

} // namespace quvex::purchasing
