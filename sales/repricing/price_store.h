#pragma once

#include "shell/helpers/sql.h"

namespace quvex::sales {

void backUpPrices(qint64 quoId, const QString &quoNumber);

/// IsTax, CustPo and the customer's MoneyDigit.
DataRow readPricedHead(qint64 quoId);
/// The lines that are on no delivery note. MergeId names a weighing that a line shares with others, or is 0.
Rows readUndeliveredLines(qint64 quoId);
QStringList linesWeighedWith(qint64 mergeId);

/// Brings OtherAmt and LineAmt of the stored line up to its fee items, and returns their sum.
double storeFeeTotal(qint64 lineId);
/// All or nothing. `head` is empty when it has not changed.
void storeCorrectedPrices(qint64 quoId, const NamedValues &head, const std::vector<DataRow> &lines);

} // namespace quvex::sales
