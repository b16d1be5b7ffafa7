#pragma once

#include "finance/statement/statement_store.h"

namespace quvex::finance {

/// Lets the user settle the period and tick the rows of a new or a stored statement, and saves it.
/// Returns its number; nothing when the user has left the dialog.
std::optional<QString> MakeCustomerStatement(QWidget *owner, const Partner &customer, const Statement &statement);

} // namespace quvex::finance
