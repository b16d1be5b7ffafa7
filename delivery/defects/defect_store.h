#pragma once

#include "shell/helpers/sql.h"

namespace quvex::delivery {

/// The statement that reads the lines of defect bill `:id` with their contract lines; with a `limit` only so many.
QString defectLinesSql(int limit = 0);
/// The latest booked contract lines, each with all its pieces as NGQty. Empty filters do not count.
Sql bookedLines(const QString &customerNumber, const QString &partOfContractNumber);
/// ScanCode and ScanName of everybody who worked on a defect line in that process.
Rows workersOf(const DataRow &line, const QString &process);

/// A row for each line of the approved bills.
Sql approvedDefects(QDate first, QDate last, const QString &partOfNumber);
/// The head, and as OrderInfo its lines.
DataRow readDefectNotice(qint64 defectId);
void markNoticePrinted(qint64 defectId);

/// Brings the workers' deductions into line with the bill's present state.
void settleDeductions(qint64 defectId, const QString &number);
/// Makes an approved bill a rejected one, which deducts nothing until it is approved again.
void reopenDefect(qint64 defectId, const QString &number);

inline const QString DefectStateChanged = QStringLiteral("此单状态已改变,请刷新重试...");

} // namespace quvex::delivery
