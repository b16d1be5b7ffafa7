/*
 * Maintains the list of processes and, in a dialog of its own, the employees who default to each.
 * The base window handles loading and saving, set up by maintain; the overrides add the checks,
 * the values to save and the state of the extra button. Formulas are picked in a separate dialog,
 * not typed. The employee dialog loads one department or all, and on confirmation hands the shown
 * and the ticked rows to replaceDefaults.
 */
#include "production/piecework/process_list.h"

#include "basedata/pricing/set_area.h"
#include "production/piecework/piecework_store.h"

namespace quvex::production {

namespace {

/// Ticks the employees who usually work at a process.
class TFrm_Process_Default : public Form
{
public:
    TFrm_Process_Default(QWidget *owner, const DataRow &process)
        : Form(owner, "Frm_Process_Default", "【" + process.text("ProcessCode") + "】-员工默认工序"), m_process(process)
    {
        // The blank first entry carries id 0, which employeesWithDefaultSql takes as no
        // restriction. Names and ids must stay in step, as they are paired by position.
        QStringList names{""};
        QVariantList ids{0};
        for (const DataRow &department : query("SELECT Id, DeptName FROM BS_Dept_List")) {
            names << department.text("DeptName");
            ids << department.id();
        }
        cbbDept->setItems(names, ids);

        setDesignedSize(680, 520);
        setContent(Column{
            Row{cbbDept, Stretch{}}, grid,
            Row{Stretch{}, okButton("btnOK", "确 认(&D)", [this] { save(); }), cancelButton("btnBack", "返 回(&B)")}});
        LoadEmployees();
    }

private:
    void LoadEmployees()
    {
        // Opens the list from the database again, so the ticks shown are the stored ones. Ticks
        // that were not saved before a change of department are not carried over.
        m_employees.open(employeesWithDefaultSql(m_process.id(), cbbDept->currentData().toLongLong()));
    }

    void save()
    {
        // Every loaded row counts as shown, ticked or not. This list bounds what replaceDefaults
        // may delete.
        std::vector<DataRow> shown;
        for (const DataRow &employee : m_employees)
            shown.push_back(employee);
        replaceDefaults(m_process, shown, m_employees.ticked("IsSelect"));
    }

    const DataRow m_process;
    // Declared before the grid, whose initialiser takes its address.
    DataSet m_employees{"dsEmployees"};
    Combo *cbbDept = combo("cbbDept", "部门名称")->pickOnly()->onChange([this] { LoadEmployees(); });
    DataGrid *grid = add(new DataGrid("cxGrid1", &m_employees,
                                      {col("Id", "ID"), col("EmpCode", "员工工号"), col("EmpName", "员工姓名"),
                                       col("DeptName", "部门名称"), col("Sex", "性别"), col("Position", "职位"),
                                       col("IsSelect", "选择").tick()}),
                         "cxGrid1");
};

} // namespace

TFrm_Process_List::TFrm_Process_List(QWidget *owner) : TFrm_Base(owner, "Frm_Process_List", "工序编码设置")
{
    setDesignedSize(1100, 560);
    // The dialog is a temporary that lives until showModal returns. It works on the row focused at
    // the click, which SetControlState makes sure exists.
    btnDefault->onClick([this] { TFrm_Process_Default(this, grid->focusedRow()).showModal(); });
    const FieldGrid fields{Row{edtProcessCode, btnAreaExp}, Row{edtProcessName, btnLengthExp},
                           Row{check("chkIsComplete", "订单完工"), btnCircleAreaExp},
                           Row{edit("edtRemark", "备注信息")}};
    // stampsUpdates is off because valuesToSave adds the update values itself, for new rows as
    // well as changed ones.
    maintain({.TableName = "WM_Process_List",
              .where = "OrgId = :myOrgId",
              .rereadsRow = true,
              .columns = listColumns({col("ProcessCode", "工序编码"), col("ProcessName", "工序名称"),
                                      col("AreaExp", "方料面积算法"), col("CircleAreaExp", "圆料面积算法"),
                                      col("Remark", "备注信息")},
                                     "最后更新"),
              .stampsUpdates = false,
              .buttons = {btnDefault}},
             Row{Grow{fields}, basedata::newSizeSketch()});
}

Edit *TFrm_Process_List::formulaEdit(const QString &name, const QString &caption)
{
    // The edit does not exist yet when this lambda is made, so it is looked up by name at the
    // click. The name must therefore be unique within the window. Closing the chooser without a
    // result leaves the formula unchanged.
    const auto choose = [this, name] {
        Edit *formula = findChild<Edit *>(name);
        if (const std::optional<QString> chosen = basedata::ShowSetArea(formula->text()))
            formula->setText(*chosen);
    };
    // Read-only, so that text gets in through the chooser and not from the keyboard.
    return buttonEdit(name, caption, choose)->readOnly()->required();
}

void TFrm_Process_List::checkBeforeSave()
{
    const auto requireFilled = [](Edit *edit) {
        if (edit->isBlank())
            refuseWithInfo(edit->caption() + "不能为空，请检查 ...", edit);
    };
    // Neither block formula may be blank; the one not used has to hold NoFormula. An area formula
    // with "*" for the length passes, while "*" in both or a formula in both is refused below.
    for (Edit *edit : {edtProcessCode, edtProcessName, btnAreaExp, btnLengthExp})
        requireFilled(edit);
    if (const QString fault = blockFormulasFault(btnAreaExp->trimmed(), btnLengthExp->trimmed()); !fault.isEmpty())
        refuseWithInfo(fault);
    requireFilled(btnCircleAreaExp);
}

/// A new process counts as updated too.
NamedValues TFrm_Process_List::valuesToSave() const
{
    return updated(TFrm_Base::valuesToSave());
}

void TFrm_Process_List::SetControlState()
{
    // The base goes first, so that the rule for this button is applied last. Defaults are stored
    // under the id of a saved process, which is why the button is off during a pending edit or
    // with an empty list.
    TFrm_Base::SetControlState();
    btnDefault->setEnabled(!isPending() && !dsData.isEmpty());
}

} // namespace quvex::production
