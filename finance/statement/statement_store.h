#pragma once

#include "finance/common/partner.h"
#include "finance/statement/statement_table.h"
#include "shell/helpers/sql.h"

/// Monthly statements, and the ledger rows that go onto them.
namespace quvex::finance {

struct Statement
{
    qint64 id = 0; ///< 0 for one that is yet to be made.
    QString number;
    QDate month;
    QDate begin;
    QDate end;
};

struct MonthRange
{
    QDate first;
    QDate last;
};

/// The customers with rows on no statement, or, given a range, with rows or statements in it.
Sql statementCustomers(const std::optional<MonthRange> &range, const QString &customerNumber);
/// A customer's statements in the range, newest first, after a row with the ChkId 0 for what is on none.
Sql statementMonths(qint64 customerId, const MonthRange &range);
Sql statementRows(qint64 customerId, qint64 statementId);
/// The rows that a statement could take up to a day, with Flag on those that it has.
Sql rowsOfferedTo(qint64 customerId, qint64 statementId, QDate last);

Statement proposedStatement(qint64 customerId);
/// The days that a customer's statement of that month covers, by the customer's closing day.
MonthRange statementPeriod(qint64 customerId, QDate month);
/// Fails when it has been deleted meanwhile.
Statement storedStatement(qint64 id);
/// What to print of it.
StatementScope scopeOf(qint64 customerId, const Statement &statement);

/// The result's BillNo is the statement's number.
ProcedureResult saveStatement(const Partner &customer, const Statement &statement, const std::vector<DataRow> &rows);
ProcedureResult cancelStatement(const QString &number);
void recordSignedCopy(const QString &number, const QString &fileName);

} // namespace quvex::finance
