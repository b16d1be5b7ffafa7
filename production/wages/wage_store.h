#pragma once

#include "production/wages/wage_sheet.h"
#include "shell/helpers/sql.h"

namespace quvex::production {

/// The items that a spreadsheet must have beside the fixed ones.
std::vector<WageItem> importedWageItems();
/// ColName, ColTitle, DataType and IsVisible of the columns that the company has named.
Rows wageColumnSettings();

/// Months are "yyyy-MM". `employee` is a code or a name.
Sql wageSlipsSql(const QString &firstMonth, const QString &lastMonth, const QString &employee);
/// All of them, or none.
void storeWageSlips(const std::vector<NamedValues> &slips);

/// Has the message service send a month's slip to one employee, or without a code to all.
void pushWageSlips(const QString &month, const std::optional<QString> &employeeCode);

} // namespace quvex::production
