#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The dialogs of the charges beside material, processing and heat treatment. Each replaces its whole set of rows when
/// it is confirmed, and leaves the sums in the line (OtherAmt, LineAmt) to its caller.
namespace quvex::sales {

enum class FeeKind { Quotation, Delivery };
enum class FeeMode { View, Edit };

/// The fee items of a stored contract line or delivery line. True when they were saved.
bool ShowLineFees(QWidget *owner, qint64 lineId, FeeKind kind, FeeMode mode);

/// The fee items of a line in the contract editor, staged under its Guid until the contract is saved.
/// Their new sum, when they were saved.
std::optional<double> ShowStagedFees(QWidget *owner, const QString &lineGuid, FeeMode mode);

/// The fees of a whole contract, such as freight. True when they were saved.
bool ShowContractFees(QWidget *owner, qint64 headId, FeeMode mode);

} // namespace quvex::sales
