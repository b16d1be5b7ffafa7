#pragma once

#include "shell/helpers/sql.h"

/// The register of pieces, IV_Steel_On_Hand. All pieces that descend from one receipt line have its id as their IVId.
namespace quvex::purchasing {

// Received pieces. `line` is a row of `receivedLines`.

Sql receivedLines(QDate first, QDate last);
/// Why the piece of a receipt line can no longer be corrected, or cancelled; empty while it can.
QString correctionRefusal(const DataRow &line);
QString cancellationRefusal(const DataRow &line);
/// Changes the line and its piece in what both have, the line alone in `ofLine`, and the payable with them.
void correctReceivedPiece(const DataRow &line, const NamedValues &ofBoth, const NamedValues &ofLine);
/// Takes the piece out of stock and off the payable. The line still counts as received against its purchase line.
void cancelReceivedPiece(const DataRow &line);

// Pieces on hand

Sql piecesOnHand(const QString &steelCode, const QString &shapeType);
Sql shapeTypesOnHand();
void issueByDifference(qint64 pieceId);

// Issues

struct IssueFilter
{
    QDate first;
    QDate last;
    /// Parts of a material and an order number, which any piece of the issue's family may have.
    QString ivNumber;
    QString orderNo;
};

Sql orderIssues(const IssueFilter &filter);
Sql steelIssues(const IssueFilter &filter);
Sql pieceFamily(qint64 ivId);
ProcedureResult cancelIssue(qint64 pieceId, const QString &reason);

// Stocktaking

/// Stores the task together with a list of every piece on hand, each missing until it is counted.
void addCountTask(const NamedValues &task);

} // namespace quvex::purchasing
