/*
 * Lists the stocktaking tasks above the pieces of the focused one, and adds or edits tasks in a
 * dialog. One set of editors serves both cases: askForTask fills them and sets m_editedId, the OK
 * handler checks them and stores a new or a changed task, and the list is read again once the user
 * has confirmed. declareDialog must run before askForTask, because it creates the panel and
 * collects the editors.
 */
#include "purchasing/stock/steel_count.h"

#include "purchasing/stock/piece_store.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/exports.h"

#include <QMenu>

namespace quvex::purchasing {

namespace {

constexpr int MonthsListed = 3;
constexpr int DaysToCount = 3;

GridColumns taskColumns()
{
    return {col("Title", "盘点任务"),     col("Store", "盘点仓位"),      col("SteelCode", "盘点钢种"),
            col("BeginDate", "开始日期"), col("EndDate", "结束日期"),    col("Remark", "备注"),
            col("CreateBy", "创建人"),    col("CreateTime", "创建时间"), col("UpdateBy", "更新人"),
            col("UpdateTime", "更新时间")};
}

GridColumns pieceColumns()
{
    const auto isMissing = [](const DataRow &piece) { return piece.text("Flag") == "亏"; };
    return {col("IVNumber", "材料编号").count("共0行"),
            col("SteelCode", "钢种编码"),
            col("Thick", "厚/直径").format("0.##"),
            col("Width", "宽度").format("0.##"),
            col("Length", "长度").format("0.##"),
            col("Qty", "件数").sum(),
            col("Weight", "重量").format("0.###").sum(),
            col("Production", "产地"),
            col("Store", "仓位"),
            col("Stock", "货位"),
            col("Flag", "标识").centered().styleIf(isMissing, CellLook::redText()),
            col("UpdateBy", "盘点人"),
            col("UpdateTime", "盘点时间")};
}

} // namespace

TFrm_Steel_Count::TFrm_Steel_Count(QWidget *owner) : QueryWindow(owner, "Frm_Steel_Count", "钢材库存盘点")
{
    // addMonths falls back to the last day of a shorter month: on 31 May the range begins on the
    // last day of February.
    m_created.begin->setDate(QDate::currentDate().addMonths(-MonthsListed));
    QueryList &tasks = addList("tbHead", taskColumns(), [this] {
        return Sql("SELECT * FROM IV_Count_Head WHERE :filter ORDER BY Id DESC",
                   {{"filter", Conditions().days("CreateTime", m_created.first(), m_created.last())}});
    });
    DataGrid *pieces =
        addDetail(tasks, "tbLine", pieceColumns(), [](const DataRow &task) {
            return Sql("SELECT * FROM IV_Count_Line WHERE HeadId = :id ORDER BY Id", {{"id", task.id()}});
        }).grid;
    tasks.grid->contextMenu()->addAction(
        action("muEdit", "修改盘点任务", withFocusedRow([this](const DataRow &task) { editTask(task); })));

    declareDialog();
    Button *btnNew = button("btnNew", "新 增(&N)", [this] { addTask(); });
    Button *btnExport = button("btnExport", "导 出(&O)", [pieces] { ExportGridToXlsx(pieces, "盘点数据清单"); });
    setContent(Column{bar({m_created, queryButton()}, {btnNew, btnExport, closeButton()}),
                      Grow{SplitColumn{Grow{tasks.grid, 1}, Grow{pieces, 3}}}});
    runQuery();
}

void TFrm_Steel_Count::declareDialog()
{
    FillComboFromSql(cbbStore, "SELECT StoreName FROM BS_Store_List ORDER BY Id", true, true);
    FillComboFromSql(cbbSteelCode, "SELECT SteelCode FROM BS_Steel_List ORDER BY SteelCode", true, true);
    const FieldGrid fields{Row{edtTitle}, Row{dtpBeginDate, dtpEndDate}, Row{cbbStore, cbbSteelCode}, Row{edtRemark}};
    // The same editors are used for filling and for saving, and their values are stored under
    // their field names. An editor added to the grid therefore needs a column of that name in
    // IV_Count_Head.
    m_taskEditors = editorsIn(fields);

    Button *btnSave = okButton("btnSave", "确 定(&S)", [this] {
        if (edtTitle->isBlank())
            refuseWithWarning("盘点任务不能为空，请检查 ...", edtTitle, "提示");
        // Equal dates pass, so a task may last a single day. The refusals have to leave the
        // handler, as the code below stores without a further test.
        if (dtpEndDate->date() < dtpBeginDate->date())
            refuseWithWarning("开始日期不能大于结束日期！", dtpBeginDate, "提示");
        if (m_editedId == 0)
            addCountTask(taskValues());
        else
            updateRow("IV_Count_Head", m_editedId, updated(taskValues()));
    });
    pnlTask = panel("pnlTask", Column{fields, Row{Stretch{}, btnSave, cancelButton("btnBack", "返 回(&B)")}});
}

bool TFrm_Steel_Count::askForTask(const DataRow &task)
{
    // Must be set before the dialog opens, because the OK handler chooses between insert and
    // update by it.
    m_editedId = task.id();
    for (Editor *editor : std::as_const(m_taskEditors))
        editor->setValue(task.value(editor->fieldName()));
    // Has to follow the loop, which sets every editor from the empty row and would overwrite these
    // dates. A task created on the 10th is proposed to end on the 13th.
    if (!task) {
        dtpBeginDate->setDate(QDate::currentDate());
        dtpEndDate->setDate(QDate::currentDate().addDays(DaysToCount));
    }
    // Store and steel code can be chosen only while the task is new. On an edit they are locked,
    // yet taskValues still includes them and writes them back unchanged.
    enableAll({cbbStore, cbbSteelCode}, !task);
    return ShowPanelAsDialog(pnlTask, task ? "修改盘点任务" : "新增盘点任务");
}

NamedValues TFrm_Steel_Count::taskValues() const
{
    NamedValues values;
    for (const Editor *editor : m_taskEditors)
        values.emplace_back(editor->fieldName(), editor->value());
    return values;
}

void TFrm_Steel_Count::addTask()
{
    // The OK handler has already stored the task by the time this returns true, so only the
    // reading is left.
    if (askForTask({}))
        runQuery();
}

void TFrm_Steel_Count::editTask(const DataRow &task)
{
    if (askForTask(task))
        refresh();
}

} // namespace quvex::purchasing
