#pragma once

#include "shell/helpers/sql.h"

/// Which finished pieces have their shipping labels.
namespace quvex::delivery {

/// The completions C of labelled contracts among `filter`: those labelled in full, or the others.
Sql labelledCompletionsSql(bool inFull, const Conditions &filter);

/// Counts `pieces` more as labelled on each of the completions, or without a number all of their pieces.
void recordLabels(const QVariantList &completionIds, std::optional<int> pieces);
void clearLabelRecord(qint64 completionId);

/// Up to ten contracts of this month and the three before that are not labelled.
QStringList unlabelledContracts(const QString &partOfNumber);
/// Id and IsLabel.
DataRow findContract(const QString &number);
void switchLabelsOn(qint64 contractId);

} // namespace quvex::delivery
