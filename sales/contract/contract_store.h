#pragma once

#include "sales/lines/charges.h"
#include "shell/helpers/sql.h"

/// The statements of the two contract editors.
namespace quvex::sales {

struct CancelReason;

// Reading

/// The lines of contract `:id`, with SteelNo, PieceWeight and State.
extern const QString ContractLinesSql;

/// The fees of the whole contract as rows of a line table, their price and amount in the fields of `charge`.
std::vector<NamedValues> feeRows(const Rows &fees, const Charge &charge);

bool isCustomer(qint64 id, const QString &number);
/// The customers for whom pieces of the contract have been finished.
QStringList customersOfFinishedPieces(const QString &contractNumber);

// The version stamp, which keeps two clerks from saving over each other

inline const QString ChangedElsewhere = QStringLiteral("已在其它设备上修改，请重新加载！");

/// A contract that has no stamp is always current.
bool isCurrentVersion(qint64 contractId, const QString &stamp);
/// The same inside the batch, where it decides between two saves at the same moment.
void requireCurrentVersion(SqlBatch &batch, qint64 contractId, const QString &stamp);

// Writing

/// What a save does with the lines of a stored contract.
struct LineChanges
{
    RowSet written;                                      ///< Take the place of the lines that nothing uses.
    std::vector<std::pair<qint64, NamedValues>> updated; ///< Lines in use, by their ids.
    QVariantList keptIds;                                ///< Those of all lines that were in use when they were read.
};

void insertContractLines(SqlBatch &batch, const Sql &headId, RowSet lines);
void rewriteContractLines(SqlBatch &batch, qint64 contractId, const LineChanges &changes);
/// Gives the lines the fee items that are staged under their Guids.
void applyStagedFees(SqlBatch &batch, const Sql &contractNumber);
void deriveStatus(SqlBatch &batch, qint64 contractId);

/// Deletes a stored line at once. False when it has come into use.
bool deleteUnusedLine(qint64 contractId, qint64 lineId);
/// Deletes fees of the whole contract by their ids.
void deleteContractFees(SqlBatch &batch, qint64 contractId, const QVariantList &feeIds);
/// Deletes all that hangs on the contract and its lines, and fails the batch if a line is in use.
void deleteFees(SqlBatch &batch, qint64 contractId);
void cancelContract(SqlBatch &batch, qint64 contractId, const CancelReason &reason);

// Submitting

/// `code()` above `WorstOrderDoubt` forbids the submission; any other but 0 asks about it.
ProcedureResult checkOrder(qint64 customerId, qint64 contractId);
constexpr int WorstOrderDoubt = 50;

void numberSheetPages(qint64 contractId);
ProcedureResult refreshCertificate(const QString &contractNumber);
/// Heat treatment starts while its contract is still being approved.
void bookAtSubmission(qint64 contractId);

// What the conditions of approval flows ask

bool hasPriceOutOfRange(qint64 contractId);
QString unfilledAttributes(qint64 customerId, qint64 contractId);
double amountOverCredit(qint64 customerId, qint64 contractId);
double amountOverdue(qint64 customerId);

} // namespace quvex::sales
