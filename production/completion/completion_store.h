#pragma once

#include "production/completion/completion_rules.h"
#include "shell/helpers/sql.h"

namespace quvex::production {

/// The condition that a contract or line (`alias` "H" or "L") is not cancelled, paused or closed.
/// The theoretical weight of the pieces of completion C of line L under contract H, as partWeight() has it.
Sql completedWeight(Stage stage);
Sql isRunning(const QString &alias);
/// Joins to the open line L its finished pieces as `Done.Qty` (NULL for none). V_Order_Line's comQty
/// would be counted again wherever a statement names it, this once for all.
Sql joinFinishedPieces();
/// The finished pieces of the line L, where joinFinishedPieces() is joined.
constexpr auto FinishedPieces = "ISNULL(Done.Qty, 0)";
/// The condition that pieces of the line L are still to be finished: it is kept among the open lines.
Sql isUnfinished();
/// The contract H has such a line, among those that satisfy `line` (on the line L of OP_Quotation_Line).
Sql hasUnfinishedLine(const Conditions &line = {});
/// The condition for the contract line of a row with LineId and OrderId, or for every line of its contract.
Sql lineOrContract(const DataRow &line, bool wholeContract);

// The pick lists, as conditions on the head H

/// The approved contracts that have something open at that stage.
Conditions contractsWithOpenLines(Stage stage);
/// Those that are offered once the user has chosen or cleared a customer.
Conditions contractsToPickFrom(Stage stage);

/// The open lines among `filter` (on the head H and the line L), with the columns that the user fills: Qty2 pieces,
/// which weigh unWeight2 in theory and Weight2 on the scale.
Sql openLinesSql(Stage stage, Conditions filter);
OpenLine openLineOf(const DataRow &row);
OpenLines openLinesOf(const std::vector<DataRow> &rows);

void setWeightType(const DataRow &line, const QString &weightType, bool wholeContract);

/// Hands rows of the open lines to the server, and returns the GUID of the submission.
QString handOverLines(const std::vector<DataRow> &lines);
ProcedureResult bookSubmission(Stage stage, const QString &guid, bool verifyWeights);
void updateContractStatuses(const QString &guid);

/// What has been booked at that stage, among `filter` (on the row C and the head H).
Sql completionsSql(Stage stage, const Conditions &filter);
ProcedureResult cancelCompletion(Stage stage, const DataRow &completion, bool wholeContract);

} // namespace quvex::production
