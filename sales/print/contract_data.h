#pragma once

#include "platform/data/memory_table.h"

namespace quvex::sales {

/// What a printed contract says once: its head, the two parties and their contacts. It also has the contract's Id and
/// CustId, and in Caption1 to Caption7 the customer's names for the attributes of a line.
DataRow readContractHead(qint64 quoId);

/// The rows of the report: each active line followed by its fee items (LineNo 0), then the contract's own fees
/// (LineNo 999). Every row repeats the head.
void fillContractRows(MemoryTable &rows, const DataRow &head);

} // namespace quvex::sales
