#pragma once

#include "shell/helpers/sql.h"

/// What the pickers offer. Each row also has PieceWeight, by which a changed number of pieces is weighed.
namespace quvex::purchasing {

struct OrderLineFilter
{
    QString custNumber;
    QString quoNumber;
    bool withTaken = false; ///< Also the lines that have been bought for, or sent out.
};

Sql linesToBuyFor(const OrderLineFilter &filter);
Sql linesToSendOut(const OrderLineFilter &filter, const QString &exProdType);
Sql linesToReceive(const QString &supNumber, const QString &poNumber);

/// Undoes the save of a bill whose picked contract lines are gone. Until a bill holds them, a save of their contract
/// gives them new ids.
void requireContractLines(SqlBatch &batch, const QString &lineTable, const Sql &headId);

} // namespace quvex::purchasing
