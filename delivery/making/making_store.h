#pragma once

#include "delivery/making/dv_contacts_select.h"
#include "shell/helpers/sql.h"

/// What is finished and waits for its delivery note.
namespace quvex::delivery {

struct WaitingFilter
{
    QString contractNumber; ///< A part of it.
    QString customerNumber;
};

/// The customers, or the contracts, that have finished pieces waiting. Both lists have Id, CustId, QuoId (0 for a
/// customer) and unQty, the pieces not finished yet.
Sql waitingCustomers(const WaitingFilter &filter);
Sql waitingContracts(const WaitingFilter &filter);
/// The contracts of the last twelve months with anything left to make or to deliver.
Sql contractsInProgress(const WaitingFilter &filter);

// `head` is a row of one of these lists.

Sql waitingCompletions(const DataRow &head);
Sql unfinishedLines(const DataRow &head);
bool takesWholeContractsOnly(const DataRow &head);

/// Ticks are kept on the server, where the making reads them. Pieces that were weighed together are ticked together.
void tickCompletion(const DataRow &completion, bool ticked);
void tickAllCompletions(const DataRow &head, bool ticked);
/// The new note's number is the result's DNumber.
ProcedureResult makeNote(const DataRow &head, const DeliveryContact &to);

} // namespace quvex::delivery
