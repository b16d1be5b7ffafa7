/*
 * Offers the search dialogs for an employee and a department that several windows share, and a
 * helper that keeps the items of a combo box current.
 */
#include "basedata/lists/pickers.h"

#include "platform/ui/choice_editors.h"
#include "shell/dialogs/search_dialog.h"

namespace quvex::basedata {

std::optional<DataRow> pickEmployee()
{
    return ShowSearchDlg("员工信息查询",
                         "SELECT Id, EmpCode, EmpName FROM BS_Employee_List WHERE OrgId = :myOrgId AND IsResign = 0",
                         "ID;员工工号;员工姓名", 2);
}

std::optional<DataRow> pickDepartment(bool ofOwnOrganisation)
{
    // Without the flag no condition is added, so departments of every organisation are offered.
    const Sql which = Conditions().addIf(ofOwnOrganisation, "OrgId = :myOrgId");
    return ShowSearchDlgTree("部门信息查询", "SELECT DeptName, DeptCode, Id, ParentId FROM BS_Dept_List WHERE " + which,
                             "部门名称;部门编码;ID;父ID");
}

Combo *offerAfresh(Combo *combo, std::function<QStringList()> items)
{
    // The box is refilled only when the fresh items differ from those it holds.
    return combo->onFocus([combo, items = std::move(items)] {
        if (const QStringList fresh = items(); fresh != combo->items())
            combo->setItems(fresh);
    });
}

} // namespace quvex::basedata
