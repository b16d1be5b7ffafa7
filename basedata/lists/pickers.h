#pragma once

#include "platform/data/data_row.h"

#include <functional>
#include <optional>

namespace quvex {
class Combo;
}

namespace quvex::basedata {

/// One of the organisation's employees who have not resigned: Id, EmpCode, EmpName.
std::optional<DataRow> pickEmployee();
/// DeptName, DeptCode, Id, ParentId.
std::optional<DataRow> pickDepartment(bool ofOwnOrganisation = false);

/// Asks for the items each time the user comes to the box.
Combo *offerAfresh(Combo *combo, std::function<QStringList()> items);

} // namespace quvex::basedata
