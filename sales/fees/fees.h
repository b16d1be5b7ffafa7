#pragma once

#include "platform/data/memory_table.h"

#include <map>
#include <optional>

class QWidget;

/// The dialogs of the charges beside material, processing and heat treatment. Each replaces its whole set of rows when
/// it is confirmed, and leaves the sums in the line (OtherAmt, LineAmt) to its caller.
namespace quvex::sales {

enum class FeeKind { Quotation, Delivery };
enum class FeeMode { View, Edit };

/// The fee items of a stored contract line or delivery line. True when they were saved.
bool ShowLineFees(QWidget *owner, qint64 lineId, FeeKind kind, FeeMode mode);

/// The fee items that the clerk has changed in the contract editor, by the Guids of their lines. They reach the server
/// with the contract, so that an edit that is given up or refused leaves none behind.
using UnsavedFees = std::map<QString, MemoryTable>;

/// The fee items of a line in the contract editor. When they are confirmed they go into `unsaved`, and their sum is
/// returned.
std::optional<double> ShowStagedFees(QWidget *owner, const QString &lineGuid, FeeMode mode, UnsavedFees &unsaved);

/// The fees of a whole contract, such as freight. True when they were saved.
bool ShowContractFees(QWidget *owner, qint64 headId, FeeMode mode);

} // namespace quvex::sales
