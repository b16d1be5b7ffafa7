/*
 * Shows the stored wage slips for a range of months and an employee, imports new ones from a
 * spreadsheet and sends them out as messages. The list's query is built by a callback that reads
 * the filters, and its columns follow the company's own settings. An import reads and checks the
 * whole sheet before anything is stored. A push begins at the focused slip: offerPush() opens the
 * panel, and the panel's button calls push().
 */
#include "production/wages/wage_list.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/number_format.h"
#include "platform/core/numbers.h"
#include "platform/workbook/sheet_import.h"
#include "production/wages/wage_store.h"
#include "shell/session/session.h"

namespace quvex::production {

namespace {

/// How the pay of a slip is shown.
constexpr char PayLook[] = ",0.##";

GridColumns slipColumns()
{
    // Read once for the whole set of columns; add() then looks up each field in these rows.
    const Rows settings = wageColumnSettings();
    GridColumns columns;
    const auto add = [&](const QString &field, const QString &caption, bool shown = true) -> GridColumn & {
        const DataRow setting = settings->find("ColName", field);
        columns.push_back(col(field, setting ? setting.text("ColTitle") : caption));
        // A setting's IsVisible overrides `shown`, which counts only for a field without a
        // setting.
        if (setting ? !setting.flag("IsVisible") : !shown)
            columns.back().hidden();
        // The items are stored as they were written, as texts. Those that are amounts look like the pay beside them.
        if (setting.text("DataType").contains(QRegularExpression("^numeric|int$")))
            columns.back().align(Qt::AlignRight).text([field](const DataRow &slip) {
                // Reached for types that begin with "numeric" or end in "int", so also for
                // smallint and tinyint. A text that doesn't parse as a number is shown as written.
                const QString written = slip.text(field);
                const std::optional<double> amount = parseNumber(written);
                return amount ? NumberFormat(PayLook).text(*amount) : written;
            });
        return columns.back();
    };

    add("Id", "ID");
    add("EmpCode", "员工工号");
    add("EmpName", "员工姓名");
    add("Month", "工资月份");
    add("WageYF", "应发工资").format(PayLook).sum();
    add("Wage1", "加项小计").format(PayLook).sum();
    add("Wage2", "减项小计").format(PayLook).sum();
    add("WageSF", "实发工资").format(PayLook).sum();
    // Column1 to Column30 are passed as not shown, so an item appears only if a setting makes it
    // visible.
    for (int number = 1; number <= WageItemColumns; ++number)
        add(QString("Column%1").arg(number), QString("项目%1").arg(number), false);
    add("CreateBy", "创建人");
    add("CreateTime", "创建时间");
    add("IsMsg", "消息");
    add("MsgTime", "消息时间");
    add("IsConfirm", "确认");
    add("ConfirmTime", "确认时间");
    return columns;
}

QString monthOf(const DateEdit *editor)
{
    return editor->date().toString("yyyy-MM");
}

} // namespace

TFrm_Wage_List::TFrm_Wage_List(QWidget *owner) : QueryWindow(owner, "Frm_Wage_List", "工资单查询")
{
    DataGrid *grid = addList("tbLine", slipColumns(), [this] {
                         return wageSlipsSql(monthOf(dtpBegin), monthOf(dtpEnd), edtEmp->trimmed());
                     }).grid;
    grid->contextMenu()->addAction(
        action("N1", "推送工资条信息", withFocusedRow([this](const DataRow &slip) { offerPush(slip); })));

    Button *btnExport = exportButton("btnExport", "导 出(&O)*")->disabledWhenRefused();
    Button *btnImport = button("btnImport", "导 入(&I)*", [this] { importSlips(); })->disabledWhenRefused();
    arrange({Row{dtpBegin, dtpEnd}, edtEmp, queryButton("Button1")}, {btnExport, btnImport, closeButton("Button4")});
    keepLayout(grid, btnExport);
}

DateEdit *TFrm_Wage_List::monthFilter(const QString &name, const QString &caption)
{
    // Thirty days back, of which monthOf() keeps only the year and month: 15 March gives 13
    // February, hence February, while 31 March gives 1 March.
    return monthEdit(name, caption)->initially(QDate::currentDate().addDays(-30))->neverEmpty();
}

/// With Shift+D on `trigger`, the administrator makes the present layout that of this workplace.
void TFrm_Wage_List::keepLayout(DataGrid *grid, Button *trigger)
{
    const QString fileName = session().localOrgPath("layout\\WM_06\\" + grid->objectName() + ".ini");
    // Without a saved file the grid keeps the layout it was built with.
    if (QFile::exists(fileName))
        grid->restoreLayout(readFile(fileName));
    if (session().isBuiltInAdmin()) {
        trigger->setFocusPolicy(Qt::StrongFocus);
        shortcut(
            Qt::SHIFT | Qt::Key_D, [grid, fileName] { writeFile(fileName, grid->saveLayout()); }, trigger);
    }
}

void TFrm_Wage_List::importSlips()
{
    // An empty path means that no file was chosen.
    const QString path = chooseFileToOpen("XLS电子表格(*.xlsx)|*.xlsx|旧版电子表格(*.xls)|*.xls");
    if (path.isEmpty())
        return;
    const std::vector<WageItem> items = importedWageItems();
    std::vector<NamedValues> slips;
    try {
        slips = readWageSlips(SheetImport(path), items);
    } catch (const Error &fault) {
        refuseWithError(fault.message(), nullptr, "提示");
    }
    // Stands outside the try, so an Error raised while storing isn't reported as a fault of the
    // sheet.
    storeWageSlips(slips);
}

void TFrm_Wage_List::offerPush(const DataRow &slip)
{
    const QString toMonth = "推送消息给【" + slip.text("Month") + "】";
    rbMan->setText(toMonth + "-【" + slip.text("EmpName") + "】");
    rbMonth->setText(toMonth + "所有人员");
    // Set at each opening, so that an earlier choice of the whole month doesn't carry over.
    rbMan->setChecked(true);
    if (ShowPanelAsDialog(pnlMsg, "推送工资条信息"))
        refresh();
}

void TFrm_Wage_List::push()
{
    // Reads the focused row afresh, so it must still be the slip whose month and name the panel
    // shows.
    const DataRow slip = focusedRow();
    pushWageSlips(slip.text("Month"), rbMan->isChecked() ? std::optional(slip.text("EmpCode")) : std::nullopt);
}

} // namespace quvex::production
