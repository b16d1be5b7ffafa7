/*
 * Lists employees by department and edits them on top of TFrm_Base, which calls the overrides here
 * as records are shown, checked and saved. The department tree and the resignation filter both
 * feed listQuery, and a change of either reopens the list. Record fields are written in the base's
 * batch, but photos travel separately, as files named by employee code. That is why photo changes
 * are tied to the editing of a stored record.
 */
#include "basedata/company/employee_list.h"

#include "basedata/area/areas.h"
#include "basedata/company/employee_photos.h"
#include "basedata/company/employee_pic.h"
#include "basedata/lists/pickers.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

#include <QRegularExpression>

namespace quvex::basedata {
namespace {

Sql employees(const Sql &where)
{
    return {R"(
        SELECT A.*, B.DeptName FROM BS_Employee_List A LEFT JOIN BS_Dept_List B ON A.DeptId = B.Id
        WHERE :where ORDER BY A.Id)",
            {{"where", where}}};
}

// Limiting the search to five digits makes the greatest text also the greatest number. "00041"
// leads to "00042", with the zeros kept, and an empty result to "10001". After "99999" comes
// "100000", which checkBeforeSave refuses.
QString nextEmployeeCode()
{
    const QString last = QueryScalar(R"(
        SELECT MAX(EmpCode) FROM BS_Employee_List
        WHERE OrgId = :myOrgId AND EmpCode LIKE '[0-9][0-9][0-9][0-9][0-9]')");
    return last.isEmpty() ? "10001" : QString::asprintf("%.5d", last.toInt() + 1);
}

/// A list that the user has not come to is still empty, and its text is the stored one.
void checkChoice(Combo *combo, const QString &missing, const QString &unlisted)
{
    if (combo->isBlank())
        refuseWithInfo(missing, combo);
    if (combo->count() > 0 && !combo->isListed())
        refuseWithInfo(unlisted, combo);
}

} // namespace

TFrm_Employee_List::TFrm_Employee_List(QWidget *owner) : TFrm_Base(owner, "Frm_Employee_List", "员工信息")
{
    setDesignedSize(1200, 620);
    downloadDefaultPhotos();
    // Opened before maintain is called, because listQuery takes the department from its current
    // row.
    dsDept.open("SELECT Id, DeptCode, DeptName, ParentId FROM BS_Dept_List ORDER BY Id");
    treeDept->expandAll();

    maintain({.TableName = "BS_Employee_List",
              .InitSQL = listQuery(),
              .RefreshSQL = employees("A.Id = :Id"),
              .unique = {{"EmpCode", "工号【%1】重复，请检查 ..."}},
              .columns = {col("Id", "ID"), col("EmpCode", "员工工号").count("共0人"), col("EmpName", "员工姓名"),
                          col("Sex", "性别"), col("DeptName", "部门名称"), col("Position", "职位"),
                          col("StudyCertificate", "学历"), col("Mobile", "手机号")},
              .feedsLookups = true,
              .aside = {Grow{treeDept}, Group{"员工选项", {rgResign}}}},
             details());

    // Connected only after maintain has set up the list that these handlers reopen.
    dsDept.events.afterScroll = [this] { openList(listQuery()); };
    rgResign->onChange([this] { openList(listQuery()); });
}

LayoutItem TFrm_Employee_List::details()
{
    cbbPosition->itemsFrom(itemsOf("SELECT Position FROM BS_Position_List", true));
    cbbStudy->itemsFrom(itemsOf("SELECT Education FROM BS_Education_List", true));
    cbbNation->itemsFrom(itemsOf("SELECT Nation FROM BS_Nation_List", true));
    chkIsBirthDayCn->onChange([this] { nameCalendar(); });
    popupMenu(Image1, {mnuDeletePhoto});
    // The order matters to offerAreas: each box offers the areas below the name in the box before
    // it.
    const QList<Combo *> home{combo("cbbProvince", "家庭地址"), combo("cbbCity"), combo("cbbCounty")};
    offerAreas(home);

    const FieldGrid fields{Row{edtEmpCode, edtEmpName, cbbSex, edtDeptName},
                           Row{cbbPosition, cbbStudy, cbbNation, edtIDNo},
                           Row{dateEdit("dtpInTime", "入职日期")->field("InDate"),
                               Span{3, Row{chkIsBirthDayCn, dateEdit("dtpBirthday"), chkIsResign, dtpResignDate}}},
                           Row{edit("edtMobile", "手机号码"), edit("edtTel", "座机号码"), edit("edtFax", "传真号码")},
                           Row{Span{2, edit("edtEmail", "电子邮箱")}, Span{2, edit("edtRemark", "所属公司")}},
                           Row{Span{2, edit("edtBank", "开户银行")}, Span{2, edit("edtBankCard", "银行卡号")}},
                           Row{Row{home[0], home[1], home[2], Grow{edit("edtAddress")}}}};
    return Row{Grow{fields}, Column{Image1, Stretch{}}};
}

Sql TFrm_Employee_List::listQuery() const
{
    // The department condition always applies; the filter adds at most one more. "全部" matches
    // neither text, so it lists current and resigned employees alike.
    return employees(Conditions("A.DeptId IN (SELECT * FROM dbo.Fn_Child_Ids_for_Dept(:dept))", {{"dept", dsDept.id()}})
                         .addIf(rgResign->text() == "在职", "A.IsResign = 0")
                         .addIf(rgResign->text() == "离职", "A.IsResign = 1"));
}

void TFrm_Employee_List::SetControlState()
{
    TFrm_Base::SetControlState();
    // The code is open for a new record only: it names the photo file, and checkBeforeSave tests
    // it for new records alone.
    edtEmpCode->setEnabled(DML() == State::New);
    enableAll({treeDept, rgResign}, !isPending());
    // A photo is named by its employee's code, which a new employee has only after the first save.
    mnuDeletePhoto->setEnabled(DML() == State::Edit);
    Image1->setToolTip(DML() == State::New ? "保存后可在修改时添加照片" : "");
}

void TFrm_Employee_List::RecordToControls()
{
    TFrm_Base::RecordToControls();
    // Offers today for a record without a resignation date, ready for when the box is ticked.
    if (dtpResignDate->isBlank())
        dtpResignDate->setDate(QDate::currentDate());
    nameCalendar();
    // An empty list has no code to look up, so it gets the picture for nobody.
    Image1->load(dsData.isEmpty() ? noPhoto() : fetchPhoto(dsData.text("EmpCode"), dsData.text("Sex")));
}

void TFrm_Employee_List::btnNewClick()
{
    TFrm_Base::btnNewClick();
    nameCalendar();
    Image1->load(noPhoto());
}

// Each refusal ends the save and passes on the control at fault. The code comes last, so a number
// is generated only once the other fields have passed.
void TFrm_Employee_List::checkBeforeSave()
{
    if (edtEmpName->isBlank())
        refuseWithInfo("姓名不可为空，请检查 ...", edtEmpName);
    if (edtDeptName->isBlank())
        refuseWithInfo("部门不可为空，请检查 ...", edtDeptName);
    checkChoice(cbbPosition, "职位不可为空，请检查 ...", "职位信息不正确，请检查 ...");
    // May stay blank; otherwise only the length is tested, not the digits.
    if (!edtIDNo->isBlank() && edtIDNo->trimmed().size() != 18)
        refuseWithInfo("身份证号不正确，请检查 ...", edtIDNo);
    checkChoice(cbbNation, "民族不可为空，请检查 ...", "民族信息不正确，请检查 ...");
    checkChoice(cbbStudy, "学历不可为空，请检查 ...", "学历信息不正确，请检查 ...");
    checkChoice(cbbSex, "性别不可为空，请检查 ...", "性别信息不正确，请检查 ...");
    if (DML() != State::New)
        return;

    static const QRegularExpression fiveDigits(R"(^\d{5}$)");
    if (edtEmpCode->isBlank())
        edtEmpCode->setValue(nextEmployeeCode());
    if (!edtEmpCode->text().contains(fiveDigits))
        refuseWithInfo("工号应为五位数字 ...", edtEmpCode);
}

// Marking an employee as resigned also turns off the user accounts linked to that employee, in the
// same batch as the record. Clearing the box adds no statement here.
void TFrm_Employee_List::beforeWrite(SqlBatch &batch)
{
    if (DML() == State::Edit && chkIsResign->isChecked())
        batch.add("UPDATE SS_User_List SET IsActive = 0 WHERE EmpId = :id", {{"id", editId}});
}

void TFrm_Employee_List::afterSave(State done)
{
    // The session belongs to the signed-in user, hence the notice when that user's own record was
    // edited.
    if (done == State::Edit && editId == session().empId)
        showWarning("当前用户信息需重新登录后生效！", "提示");
}

void TFrm_Employee_List::chooseDepartment()
{
    if (const auto department = pickDepartment()) {
        deptId->setValue(department->id());
        edtDeptName->setValue(department->value("DeptName"));
    }
}

void TFrm_Employee_List::nameCalendar()
{
    chkIsBirthDayCn->setCaption(chkIsBirthDayCn->isChecked() ? "农历生日" : "公历生日");
}

// Uploads at once, not with the record's save. Closing the dialog without a choice, or keeping the
// same file, uploads nothing. The picture changes only after the upload has succeeded, so a
// refusal leaves the old one on view.
void TFrm_Employee_List::openPhoto()
{
    const auto chosen = ShowEmployeePic(this, Image1->path(), DML() != State::Edit);
    if (!chosen || *chosen == Image1->path())
        return;
    if (!uploadPhoto(*chosen, edtEmpCode->text()))
        refuseWithWarning("照片上传失败，请重试。");
    Image1->load(*chosen);
}

// Falls back to the default for the sex now in the box, which may not be saved yet. If the
// deletion fails, the photo stays on view.
void TFrm_Employee_List::removePhoto()
{
    if (deletePhoto(edtEmpCode->text()))
        Image1->load(defaultPhoto(cbbSex->text()));
}

} // namespace quvex::basedata
