#pragma once

#include "shell/helpers/sql.h"

#include <optional>

class QWidget;

namespace quvex::admin {

/// Lets the user collect employees who have not resigned. The rows come in the order chosen, with EmpID, EmpCode,
/// EmpName, Mobile, DeptID, DeptName, Position and OrgID. Nothing after a cancel.
/// `extraCondition` is over the employee e, the department d and the organisation o.
std::optional<Rows> SelectEmployees(QWidget *owner, bool showToolbar = true, const Conditions &extraCondition = {});

} // namespace quvex::admin
