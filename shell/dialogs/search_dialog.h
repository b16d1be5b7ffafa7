#pragma once

#include "shell/helpers/sql_text.h"

#include <QSize>

#include <optional>

namespace quvex {

/// Lets the user pick one row of any query, narrowing it by what one column contains:
///
///     if (const auto employee = ShowSearchDlg("员工信息查询", sql, "ID;员工工号;员工姓名", 2))
///         edtEmpName->setText(employee->text("EmpName"));
///
/// Each field is a column, with its caption in `columnCaptions`. At most 200 rows are listed, unless the query is a
/// DISTINCT or a UNION. Nothing when the user cancels; confirming an empty list gives a row that reads as NULL.
std::optional<DataRow> ShowSearchDlg(const QString &caption, const Sql &sql, const QString &columnCaptions,
                                     int searchColumn = 0, QSize size = {});

/// The same as a tree; the query has the fields Id and ParentId.
std::optional<DataRow> ShowSearchDlgTree(const QString &caption, const Sql &sql, const QString &columnCaptions,
                                         int searchColumn = 0, QSize size = {});

} // namespace quvex
