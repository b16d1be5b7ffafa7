/*
 * Lets the user tick open lines, enter pieces and weights, weigh several lines together and submit
 * them. Edits stay in the listed rows: piecesEdited() and weightEdited() keep the dependent
 * columns in step, and acceptReading() writes a shared reading with its tag onto the ticked lines.
 * submit() checks those rows, hands them to the server, books them and reloads. The stage decides
 * columns, statements and rules throughout. Checks stop an action through refuseWithWarning() or
 * refuseWithError(), and the code after them counts on their not returning.
 */
#include "production/completion/completion_window.h"

#include "platform/core/errors.h"
#include "production/completion/completion_store.h"
#include "shell/helpers/amounts.h"

namespace quvex::production {

namespace {

// Closing the box in any way other than Ok counts as no.
bool goOnDespite(const QString &warning)
{
    return messageBox({.text = warning, .icon = MessageIcon::Warning, .buttons = {Answer::Ok, Answer::Cancel}})
           == Answer::Ok;
}

} // namespace

// columns() reads m_stage while m_lines is being initialized, so m_stage has to be initialized
// first.
CompletionWindow::CompletionWindow(QWidget *owner, const QString &name, const QString &caption, Stage stage)
    : QueryWindow(owner, name, caption), m_stage(stage),
      m_lines(addList("cxList", columns(), [this] { return openLinesSql(m_stage, filter()); }).keyedBy("LineId"))
{
    grid()->setSelection(DataGrid::Selection::CheckBoxes);
    grid()->sumOnlySelected();

    // Saves the type while the panel is open; changeWeightType() then merely reloads.
    Button *ok = okButton("Button2", "确 定(&D)", [this] {
        if (cbbWtType->isBlank())
            refuseWithWarning("计重方式不能为空，请检查 ...", cbbWtType, "提示");
        setWeightType(focusedRow(), cbbWtType->text(), chkAll->isChecked());
    });
    pnlWtType = panel("pnlWtType", Column{FieldGrid{cbbWtType}, Row{chkAll, Stretch{}, ok}});
}

void CompletionWindow::start(const Row &moreFilters, const Row &moreOptions)
{
    Button *btnRefresh = button("btnRefresh", "刷新(&R)", [this] {
                             runQuery();
                             m_contracts.LoadPickLists(contractsWithOpenLines(m_stage));
                         })->withMenu({action("N1", "取消合磅", [this] { cancelMerge(); })});
    Button *btnMerge = button("btnMerge", "合 磅(&H)", [this] { weighTogether(); });
    Button *btnConfirm = button("btnConfirm", "提 交(&T)", [this] { submit(); })->primary();
    arrange({m_contracts.cbbOrder, m_contracts.cbbCust, moreFilters, button("btnQry", "查 询(&Q)", requery())},
            {btnRefresh, closeButton("Button3")}, {ToolBar{Stretch{}, chkVerify, moreOptions, btnMerge, btnConfirm}});
    // Comes last, when the filters that the query reads have been laid out.
    reloadAll();
}

GridColumns CompletionWindow::columns()
{
    GridColumns columns{col("QuoNumber", "订单编号"),
                        col("LineNo", "行号"),
                        col("CustNumber", "客户编码"),
                        col("CustAliasName", "客户简称"),
                        col("ApproveTime", "下单时间").format("MM-dd HH:mm"),
                        col("SalesType", "销售类型"),
                        col("SteelCode", "钢种编码"),
                        col("Size", "尺寸")};
    // Only the statement for finishing selects MouldNo.
    if (m_stage == Stage::Finishing)
        columns.push_back(col("MouldNo", "模具编号"));
    // Weight2 can be typed only where the stage reads it from the scale: actual weight at
    // finishing, gross weight at the saw. Other lines keep the theoretical weight that
    // piecesEdited() sets.
    columns.insert(
        columns.end(),
        {col("ProdRemark", "生产备注"), col("Qty", "下单件数"), col("MPrice", "材料单价").price(),
         col("unWeight2", "理论重量").format("0.000").sum("0.###"),
         col("Qty2", "完工件数").spin().sum("0").style(CellLook::teal()).onEdited([this](const DataRow &line) {
             piecesEdited(line);
         }),
         // Like the theoretical weight beside it.
         col("Weight2", "完工重量")
             .format("0.000")
             .decimals(3)
             .sum("0.###")
             .style(CellLook::teal())
             .editableIf([this](const DataRow &line) { return isWeighed(m_stage, line.text("WtType")); })
             .onEdited([this](const DataRow &line) { weightEdited(line); }),
         col("DiffWeight", "差异重量")
             .format("0.##")
             .styleIf([](const DataRow &line) { return line.number("DiffWeight") < 0; }, CellLook::red()),
         col("IsMerge", "合磅"),
         col("WtType", "计重方式").link().onDoubleClick([this](const DataRow &line) { changeWeightType(line); })});
    return columns;
}

void CompletionWindow::customerChanged()
{
    m_contracts.offerOrders(contractsToPickFrom(m_stage));
    runQuery();
}

void CompletionWindow::reloadAll()
{
    m_contracts.LoadPickLists(contractsWithOpenLines(m_stage));
    refresh();
}

// Typing pieces replaces a weight entered before, so the pieces have to come first. A merged line
// keeps its Weight2, which is the reading of the whole batch and not of this line.
void CompletionWindow::piecesEdited(const DataRow &line)
{
    const double weight = theoreticalWeight(openLineOf(line));
    line.set({{"unWeight2", weight}, {"DiffWeight", 0}});
    if (!line.flag("IsMerge"))
        line.set("Weight2", weight);
}

void CompletionWindow::weightEdited(const DataRow &line)
{
    line.set("DiffWeight", weightDifference(m_stage, openLineOf(line)));
    // Unmerged lines must leave here: they all have an empty MergeTag, and the loop would give
    // every one of them this weight.
    if (!line.flag("IsMerge"))
        return;
    // A batch has one reading, whichever of its lines it is corrected on.
    for (const DataRow &other : FDMemList) {
        if (other.text("MergeTag") == line.text("MergeTag"))
            other.set("Weight2", line.value("Weight2"));
    }
}

void CompletionWindow::changeWeightType(const DataRow &line)
{
    chkAll->setChecked(false);
    cbbWtType->setText(line.text("WtType"));
    // Reloaded because the type decides what is listed: the saw shows gross weight lines only, and
    // finishing starts actual weight lines at 0.
    if (ShowPanelAsDialog(pnlWtType, "修改计重方式"))
        refresh();
}

void CompletionWindow::weighTogether()
{
    // A cell still being edited has to reach its row first, or the old pieces would be used.
    if (!grid()->commitEdit())
        return;
    const OpenLines ticked = openLinesOf(grid()->selectedRows());
    if (const QString refusal = mergeRefusal(m_stage, ticked); !refusal.isEmpty())
        refuseWithWarning(refusal);
    // The expected weight is offered as a starting value and selected, so that typing replaces it.
    edtWeight->setValue(RoundToDigits(expectedReading(m_stage, ticked), 2));
    edtWeight->selectAll();
    ShowPanelAsDialog(pnlMerge, "合磅重量");
}

void CompletionWindow::acceptReading()
{
    const std::vector<DataRow> ticked = grid()->selectedRows();
    const std::optional<double> reading = parseReading(edtWeight->text());
    if (!reading)
        refuseWithWarning("合磅重量错误，请检查 ...", edtWeight, "提示");
    if (isReadingTaken(*reading, openLinesOf(FDMemList.rows())))
        refuseWithWarning("相同重量的两批合磅不允许同时操作！", edtWeight, "提示");
    // The only check that the user may override; declining aborts before any row is changed.
    if (isFarOff(*reading, expectedReading(m_stage, openLinesOf(ticked)))
        && !goOnDespite("合磅重量误差超10%，是否继续？"))
        throw Abort();

    QString tag;
    // Tags are random, so one that is already in the list is drawn again; two batches with the
    // same tag would merge into one.
    do
        tag = newMergeTag(m_stage);
    while (FDMemList.find("MergeTag", tag));
    // Every line gets the whole reading, not its share, as weightEdited() and handOverLines()
    // expect.
    for (const DataRow &line : ticked)
        line.set({{"Weight2", *reading}, {"IsMerge", true}, {"MergeTag", tag}});
}

// With Weight2 at 0, submitRefusal() turns the line down until a weight is entered again or the
// pieces are retyped.
void CompletionWindow::cancelMerge()
{
    for (const DataRow &line : grid()->selectedRows())
        line.set({{"Weight2", 0}, {"IsMerge", false}, {"MergeTag", ""}});
}

void CompletionWindow::submit()
{
    if (!grid()->commitEdit())
        return;
    const std::vector<DataRow> ticked = grid()->selectedRows();
    if (ticked.empty())
        refuseWithWarning("未勾选任何项目，请检查 ...", nullptr, "提示");
    if (!goOnDespite("是否提交数据？请选择 ..."))
        return;
    // Compared with all listed rows, because a merged line that was left unticked can only be
    // noticed there.
    if (const auto refusal = submitRefusal(openLinesOf(ticked), openLinesOf(FDMemList.rows()))) {
        if (refusal->isError)
            refuseWithError(refusal->text);
        refuseWithWarning(refusal->text, nullptr, "提示");
    }

    const QString guid = handOverLines(ticked);
    // The tick means that weights are not verified, hence the negation.
    if (const ProcedureResult result = bookSubmission(m_stage, guid, !chkVerify->isChecked()); result.refused())
        refuseWithError(result.message(), nullptr, "提示");
    // The lines are booked by now. afterBooking() gets the rows as they were submitted, before
    // reloadAll() queries the list again.
    guarded([&] { afterBooking(ticked); });
    updateContractStatuses(guid);
    reloadAll();
}

} // namespace quvex::production
