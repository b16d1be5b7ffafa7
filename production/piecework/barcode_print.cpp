/*
 * Shows three tabs, for employees, machines and processes, that query a list and print it as
 * barcodes. The constructor describes each tab in a LabelKind, and labelPage turns that into a
 * data set, a grid, the filters and the buttons. A query opens the tab's data set with a freshly
 * built statement, and printing hands the same data set to a built-in template. The pick methods
 * fill the employee tab's filters.
 */
#include "production/piecework/barcode_print.h"

#include "basedata/lists/pickers.h"
#include "production/piecework/parameter_lists.h"
#include "production/piecework/piecework_store.h"
#include "shell/helpers/controls.h"
#include "shell/print/print_job.h"

namespace quvex::production {

TFrm_Barcode_Print::TFrm_Barcode_Print(QWidget *owner) : Form(owner, "Frm_Barcode_Print", "扫描条码列印")
{
    FillComboFromSql(cbbProcess, "SELECT ProcessName FROM WM_Process_List ORDER BY ProcessName", true, true);
    btnDept->onKey(Qt::Key_Backspace, [this] {
        // Id and text are cleared together, as the query goes by deptId and the user sees only the
        // text.
        deptId.reset();
        btnDept->setText({});
    });

    const Page employees = labelPage({
        .title = "工号条码列印",
        .templateName = "员工条码",
        .filters = {btnDept, btnEmployee},
        .statement = [this] { return employeeLabelsSql(btnEmployee->text(), deptId); },
        .gridName = "tbEmployee",
        .columns = {col("Id", "ID"), col("EmpCode", "工号"), col("EmpName", "姓名"), col("DeptName", "部门"),
                    col("Position", "职位")},
        .buttonNames = {"Button2", "Button3", "Button1"},
    });
    const Page machines = labelPage({
        .title = "机床条码列印",
        .templateName = "机床条码",
        .filters = {edtCode, cbbType},
        .statement = [this] { return machineLabelsSql(edtCode->text(), cbbType->text()); },
        .gridName = "tbMachine",
        .columns = machineColumns(),
        .buttonNames = {"Button4", "Button5", "Button6"},
    });
    const Page processes = labelPage({
        .title = "工序条码列印",
        .templateName = "工序条码",
        .filters = {cbbProcess},
        .statement = [this] { return processLabelsSql(cbbProcess->text()); },
        .gridName = "tbProcess",
        .columns = {col("Id", "ID"), col("ProcessCode", "工序编码"), col("ProcessName", "工序名称"),
                    col("Remark", "备注信息"), col("CreateBy", "最后更新人"), col("CreateTime", "最后更新时间")},
        .buttonNames = {"Button7", "Button8", "Button9"},
    });

    QTabWidget *pages = tabs("PageControl1");
    pages->setTabPosition(QTabWidget::South);
    setDesignedSize(960, 560);
    setContent(Column{Tabs{pages, {employees, machines, processes}}});
}

Page TFrm_Barcode_Print::labelPage(const LabelKind &kind)
{
    // The grid and the handlers below keep referring to this element. A std::list leaves its
    // elements in place when the next page adds one; a vector could move them.
    DataSet &list = m_lists.emplace_back(kind.gridName);
    DataGrid *grid = add(new DataGrid(kind.gridName, &list, kind.columns), kind.gridName);
    grid->setSelection(DataGrid::Selection::Row);

    // The template name is copied into the handler, since `kind` is gone by the time the button is
    // pressed. The list is captured by reference, so the print shows the rows of the latest query.
    Button *print = button(kind.buttonNames[1], "列 印(&P)", [&list, name = kind.templateName] {
        PrintJob job;
        job.useBuiltIn(name);
        job.setDataset("frxDBDataset1", list);
        job.preview({.exportName = name});
    });
    // There is nothing to print before the first query. Later the button follows the result, and
    // an empty one disables it again.
    print->setEnabled(false);
    const auto runQuery = [&list, print, statement = kind.statement] {
        list.open(statement());
        print->setEnabled(!list.isEmpty());
    };
    // Enter in a filter does the same as the query button.
    for (Editor *filter : editorsIn(kind.filters))
        filter->addHandler(Editor::Event::Enter, runQuery);

    return {kind.title,
            {ToolBar{kind.filters, button(kind.buttonNames[0], "查 询(&Q)", runQuery)->primary(), Stretch{}, print,
                     closeButton(kind.buttonNames[2])},
             grid}};
}

void TFrm_Barcode_Print::pickDepartment()
{
    // Tests both that something came back and that the row itself counts as filled; otherwise the
    // earlier department stays, id and text alike.
    if (const auto department = basedata::pickDepartment(true); department && *department) {
        deptId = department->id();
        btnDept->setText(department->text("DeptName"));
    }
}

void TFrm_Barcode_Print::pickEmployee()
{
    if (const auto employee = basedata::pickEmployee())
        btnEmployee->setText(employee->text("EmpCode"));
}

} // namespace quvex::production
