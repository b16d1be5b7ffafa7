#pragma once

#include "production/piecework/piecework_rules.h"
#include "shell/helpers/sql.h"

namespace quvex::production {

// Default processes

/// The employees of a department and those below it (0: all), with IsSelect for those who default to the process.
Sql employeesWithDefaultSql(qint64 processId, qint64 departmentId);
/// Among the employees `shown`, exactly those `ticked` default to the process afterwards.
void replaceDefaults(const DataRow &process, const std::vector<DataRow> &shown, const std::vector<DataRow> &ticked);

// Barcode labels

Sql employeeLabelsSql(const QString &code, std::optional<qint64> departmentId);
Sql machineLabelsSql(const QString &number, const QString &type);
Sql processLabelsSql(const QString &name);

// Scans

struct ScanFilter
{
    bool byPerformanceDate = false;
    QDate first;
    QDate last;
    QString customerNumber;
    QString partOfContractNumber;
};

Sql scansSql(const ScanFilter &filter);
/// Stores the rates and the pay that follows from them.
void repriceScan(const DataRow &scan, const PieceRates &rates);
ProcedureResult cancelScan(qint64 id);
/// EmpCode, EmpName, Day1 to Day31 and 合计, for a month "yyyy-MM".
Rows monthlyPerformance(const QString &month);

} // namespace quvex::production
