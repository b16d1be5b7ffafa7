#pragma once

#include "sales/fees/fees.h"
#include "shell/helpers/sql.h"

/// Fee items have Item, ItemDesc, Qty, Price, Unit and Amt; a contract's own fees have Weight and Remark for ItemDesc.
namespace quvex::sales {

Rows readLineFees(qint64 lineId, FeeKind kind);
Rows readStagedFees(const QString &lineGuid);
/// `headId` is the contract's id as a value, or an expression such as the identity of a head just written.
Sql contractFeesSql(const Sql &headId);
Rows readContractFees(qint64 headId);
/// One of those under the fields of a contract line, for a grid that shows both.
NamedValues feeAsLine(const DataRow &fee);

void replaceLineFees(qint64 lineId, FeeKind kind, const MemoryTable &fees);
void replaceStagedFees(SqlBatch &batch, const UnsavedFees &unsaved);
void replaceContractFees(qint64 headId, const MemoryTable &fees);

/// The names in use lately, to pick from.
QStringList recentLineFeeNames();
QStringList recentContractFeeNames();

} // namespace quvex::sales
