/*
 * Three maintenance windows for roles, users and device grants, built on the same base form. Each
 * constructor passes maintain() a table description and a field layout, and the overrides add what
 * the base cannot know: uniqueness, the link to an employee, and rows in other tables that must go
 * when the record is deleted. DML() tells whether a record is new, edited or being deleted, and
 * editId is used for stored records only. The last function registers the windows by name.
 */
#include "admin/rights/rights_windows.h"
#include "platform/core/password.h"
#include "platform/ui/form_registry.h"
#include "shell/base/frm_base.h"
#include "shell/dialogs/search_dialog.h"

namespace quvex::admin {

namespace {

class TFrm_User_Group : public TFrm_Base
{
public:
    explicit TFrm_User_Group(QWidget *owner) : TFrm_Base(owner, "Frm_User_Group", "角色管理")
    {
        maintain(
            {.TableName = "SS_User_Group",
             .rereadsRow = true,
             .columns = listColumns(
                 {col("GroupCode", "角色编码"), col("GroupName", "角色名称"), col("Remark", "备注信息")}, "最后更新")},
            FieldGrid{Row{edtGroupCode, edtGroupName}, Row{edit("edtRemark", "备注信息")}});
    }

private:
    void checkBeforeSave() override
    {
        const bool editing = DML() == State::Edit;
        // The stored code decides, not the typed one: the role that is Admin in the table keeps
        // its code, while its name and remark may change.
        if (editing && dsData.text("GroupCode") == "Admin" && edtGroupCode->text() != "Admin")
            refuseWithWarning("Admin角色不允许修改编码！", nullptr, "提示");
        // Code and name must each be free. While role 7 is edited, row 7 is skipped and a match in
        // row 9 refuses; a new role passes 0 instead of editId.
        if (QueryHasRows(
                "SELECT 1 FROM SS_User_Group WHERE (GroupCode = :code OR GroupName = :name) AND Id <> :own",
                {{"code", edtGroupCode->text()}, {"name", edtGroupName->text()}, {"own", editing ? editId : 0}}))
            refuseWithInfo("角色编码或名称必须唯一，不可保存。");
    }

    /// Members of a role that is gone would sign in without rights, and could be given no other role.
    void beforeWrite(SqlBatch &batch) override
    {
        if (DML() == State::Delete)
            batch.add("DELETE FROM SS_User_Grant WHERE GroupId = :id", {{"id", editId}});
    }

    Edit *edtGroupCode = edit("edtGroupCode", "角色编码")->required();
    Edit *edtGroupName = edit("edtGroupName", "角色名称")->required();
};

class TFrm_User_List : public TFrm_Base
{
public:
    explicit TFrm_User_List(QWidget *owner) : TFrm_Base(owner, "Frm_User_List", "用户管理")
    {
        // The blank entry with id 0 must stay first: RecordToControls() falls back to index 0, and
        // valuesToSave() then stores 0 for no company.
        cbbOrgName->addItem({}, 0);
        for (const DataRow &org : query("SELECT Id, OrgName FROM BS_Org_List ORDER BY Id"))
            cbbOrgName->addItem(org.text("OrgName"), org.id());

        // One select serves both the full list and the reread of a single row, so the columns
        // cannot drift apart. The left join keeps users whose employee is missing.
        const Sql users = R"(
            SELECT U.Id, U.UserCode, U.UserDesc, U.IsActive, U.EmpId, U.IsApp, U.IsSale, U.OrgId, U.OrgName, U.Remark,
                U.CreateBy, U.CreateTime, U.UpdateBy, U.UpdateTime, E.EmpCode, E.EmpName
            FROM SS_User_List U LEFT JOIN BS_Employee_List E ON E.Id = U.EmpId)";
        maintain({.TableName = "SS_User_List",
                  .InitSQL = users + " ORDER BY U.Id",
                  .RefreshSQL = users + " WHERE U.Id = :Id",
                  .unique = {{"UserCode", UserCodeTaken}},
                  .columns = listColumns({col("UserCode", "用户代码"), col("UserDesc", "用户描述"),
                                          col("IsActive", "有效?"), col("EmpCode", "员工工号"),
                                          col("EmpName", "员工姓名"), col("OrgName", "所属公司")})},
                 FieldGrid{Row{edit("edtUserCode", "用户代码")->required(), edtUserDesc, cbbOrgName,
                               check("chkIsActive", "用户有效")->initially(true)},
                           Row{edtEmpId, edtEmpCode, edtEmpName,
                               Row{check("chkIsApp", "手机应用"), check("chkIsSale", "销售角色")}},
                           Row{edit("edtRemark", "备注信息")}});
    }

private:
    void pickEmployee()
    {
        const auto employee = ShowSearchDlg("员工信息查询", R"(
            SELECT A.Id, EmpCode, EmpName, DeptName FROM BS_Employee_List A LEFT JOIN BS_Dept_List B ON A.DeptId = B.Id
            WHERE A.OrgId = :myOrgId AND IsResign = 0)",
                                            "ID;员工工号;员工姓名;部门", 2);
        if (!employee)
            return;
        edtEmpId->setValue(employee->value("Id"));
        edtEmpCode->setValue(employee->text("EmpCode"));
        edtEmpName->setValue(employee->text("EmpName"));
        if (edtUserDesc->isBlank())
            edtUserDesc->setValue(employee->text("EmpName"));
    }

    /// By the id: the stored name is out of date once the organisation has been renamed.
    void RecordToControls() override
    {
        TFrm_Base::RecordToControls();
        // Follows the base call so that the choice by id has the last word. An OrgId that is not
        // listed gives -1 from findData(), which qMax turns into 0, the blank entry.
        cbbOrgName->setItemIndex(qMax(0, cbbOrgName->findData(dsData.id("OrgId"))));
    }

    InputFault CheckInput() override
    {
        const bool isNew = DML() == State::New;
        // One employee can belong to one user at most. The user's own row is left out when
        // editing, as it would match itself.
        if (QueryHasRows("SELECT 1 FROM SS_User_List WHERE EmpId = :employee AND Id <> :own",
                         {{"employee", edtEmpId->text().toLongLong()}, {"own", isNew ? 0 : editId}}))
            refuseWithInfo("此员工已在用户列表中，不可重复 ...");

        const InputFault fault = TFrm_Base::CheckInput();
        // A new user needs the employee number, since valuesToSave() makes the password hash from
        // it. A fault already found by the base is reported first.
        if (fault.message.isEmpty() && isNew && edtEmpCode->isBlank())
            return {NoCodeForPassword, edtEmpCode};
        return fault;
    }

    NamedValues valuesToSave() const override
    {
        NamedValues values = TFrm_Base::valuesToSave() + NamedValues{{"OrgId", cbbOrgName->currentData().toLongLong()}};
        // Only a new record gets this value, so editing a user leaves the stored password
        // untouched.
        if (DML() == State::New)
            values.emplace_back("UserPassword", hashPassword(edtEmpCode->text()));
        return values;
    }

    void beforeWrite(SqlBatch &batch) override
    {
        // The user's tokens go with the user, and stay when the record is just edited.
        if (DML() == State::Delete)
            batch.add("DELETE FROM PD_User_Token WHERE UserId = :id", {{"id", editId}});
    }

    Edit *edtUserDesc = edit("edtUserDesc", "用户描述")->required();
    Edit *edtEmpId =
        buttonEdit("edtEmpId", "员工ID", [this] { pickEmployee(); })->accepts(keys::digits)->maxChars(9)->required();
    // Both come from the joined employee table and are not written back, hence notStored();
    // SS_User_List holds EmpId.
    Edit *edtEmpCode = edit("edtEmpCode", "员工工号")->notStored();
    Edit *edtEmpName = edit("edtEmpName", "员工姓名")->notStored();
    Combo *cbbOrgName = combo("cbbOrgName", "所属公司")->pickOnly();
};

class TFrm_Device_Grant : public TFrm_Base
{
public:
    explicit TFrm_Device_Grant(QWidget *owner) : TFrm_Base(owner, "Frm_Device_Grant", "设备授权")
    {
        // Backspace drops the employee as a whole: setEmployee() with an empty row resets the name
        // and the hidden id together.
        edtEmpName->onKey(Qt::Key_Backspace, [this] { setEmployee({}); });
        maintain({.TableName = "SS_Device_Grant",
                  .InitSQL = R"(
                      SELECT A.*, B.EmpCode, B.EmpName
                      FROM SS_Device_Grant A LEFT JOIN BS_Employee_List B ON A.EmpId = B.Id ORDER BY A.Id)",
                  .columns = {col("Id", "ID"), col("EmpId", "员工ID"), col("EmpCode", "员工工号"),
                              col("EmpName", "员工姓名"), col("DeviceName", "设备类型"), col("DeviceSn", "设备标识"),
                              col("UpdateBy", "最后更新人"), col("UpdateTime", "最后更新时间")}},
                 FieldGrid{Row{edtEmpName, edit("edtDeviceName", "设备类型")->required(),
                               Span{2, edit("edtDeviceSn", "设备标识")->required()}},
                           Row{edit("edtRemark", "备注信息")}});
    }

private:
    void pickEmployee()
    {
        if (const auto employee =
                ShowSearchDlg("员工信息查询", "SELECT Id, EmpCode, EmpName FROM BS_Employee_List WHERE IsResign = 0",
                              "ID;员工工号;员工姓名", 2))
            setEmployee(*employee);
    }

    void setEmployee(const DataRow &employee)
    {
        m_empId->setValue(employee.id());
        edtEmpName->setValue(employee.text("EmpName"));
    }

    InputFault CheckInput() override
    {
        const InputFault fault = TFrm_Base::CheckInput();
        // The hidden id is what gets stored, so a name without an id is refused. The focus goes to
        // the name, which the user can reach.
        if (fault.message.isEmpty() && m_empId->number() == 0)
            return {"员工信息错误，请检查 ...", edtEmpName};
        return fault;
    }

    Edit *m_empId = hiddenField("EmpId");
    Edit *edtEmpName = buttonEdit("edtEmpName", "员工姓名", [this] { pickEmployee(); })->required()->notStored();
};

} // namespace

void registerAccountLists()
{
    registerForm<TFrm_User_Group>("TFrm_User_Group");
    registerForm<TFrm_User_List>("TFrm_User_List");
    registerForm<TFrm_Device_Grant>("TFrm_Device_Grant");
}

} // namespace quvex::admin
