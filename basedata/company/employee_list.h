/*
 * Declares the employee form, whose controls are created by their member initialisers and arranged
 * later by details. The department tree and rgResign choose which employees are listed, while the
 * remaining controls edit one record. The private methods are reached through overrides of the
 * base form and through the callbacks given to the controls here.
 */
#pragma once

#include "platform/ui/grid/data_tree.h"
#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The employees of the department chosen in the tree and of those below it, with their photos.
class TFrm_Employee_List : public TFrm_Base
{
public:
    explicit TFrm_Employee_List(QWidget *owner);

private:
    LayoutItem details();
    Sql listQuery() const;

    void SetControlState() override;
    void RecordToControls() override;
    void btnNewClick() override;
    void checkBeforeSave() override;
    void beforeWrite(SqlBatch &batch) override;
    void afterSave(State done) override;

    void chooseDepartment();
    void nameCalendar();
    void openPhoto();
    void removePhoto();

    // Its current row is the department that listQuery filters by.
    DataSet dsDept{"dsDept"};
    DataTree *treeDept = add(new DataTree("treeDept", &dsDept, {col("DeptName", "组织架构")}), "treeDept");
    RadioGroup *rgResign = radioGroup("rgResign", "", {"全部", "在职", "离职"});

    // Holds the department's Id while edtDeptName shows its name; chooseDepartment sets both, so
    // they stay in step.
    Edit *deptId = hiddenField("DeptId");
    Edit *edtEmpCode = edit("edtEmpCode", "员工工号")->accepts(keys::digits)->hint("留空则自动编号");
    Edit *edtEmpName = edit("edtEmpName", "员工姓名")->required();
    Combo *cbbSex = combo("cbbSex", "员工性别", {"男", "女"})->required();
    Combo *cbbPosition = combo("cbbPosition", "职位名称")->required();
    Combo *cbbStudy = combo("cbbStudy", "最高学历")->field("StudyCertificate")->required();
    Combo *cbbNation = combo("cbbNation", "所属民族")->required();
    Edit *edtDeptName = buttonEdit("edtDeptName", "所属部门", [this] { chooseDepartment(); })->readOnly()->required();
    Edit *edtIDNo = edit("edtIDNo", "身份证号");
    // The caption names the calendar in use and is rewritten by nameCalendar when the tick
    // changes.
    Check *chkIsBirthDayCn = check("chkIsBirthDayCn", "公历生日")->field("BirthdayByCn");
    DateEdit *dtpResignDate = dateEdit("dtpResignDate");
    // Its caption also labels the date beside it. When ticked in an edit, beforeWrite turns off
    // the employee's login.
    Check *chkIsResign = check("chkIsResign", "离职日期");
    Picture *Image1 = picture("Image1")->fixedSize(125, 175)->framed()->onClick([this] { openPhoto(); });
    Action *mnuDeletePhoto = action("mnuDeletePhoto", "删除照片(&D)", [this] { removePhoto(); });
};

} // namespace quvex::basedata
