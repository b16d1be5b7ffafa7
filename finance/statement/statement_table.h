#pragma once

#include "shell/helpers/sql_text.h"

namespace quvex {
class PrintJob;
}

/// The rows of a printed statement of account. Installations have templates of their own that name these fields.
namespace quvex::finance {

struct StatementScope
{
    qint64 partnerId = 0;
    /// Which of the partner's ledger rows "A" it lists.
    Sql rows;
    QDate begin;
    QDate end;
    /// Further fields that are the same in every row.
    NamedValues totals = {};
};

// Both hand `job` the rows for the template that it has chosen: one for each ledger row, or, when the template's name
// contains "明细", one for each line of their bills.

void fillCustomerStatement(PrintJob &job, const StatementScope &scope);
void fillSupplierStatement(PrintJob &job, const StatementScope &scope);

} // namespace quvex::finance
