// The commands of the sales contract's line grid. The rules that they call are in sales/lines and sales/import.

#include "sales/contract/op_quotation_input.h"

#include "sales/contract/blank_lines_dialog.h"
#include "sales/contract/contract_store.h"
#include "sales/dialogs/op_show_picture.h"
#include "sales/import/pasted_block.h"
#include "sales/import/size_import_type.h"
#include "shell/helpers/exports.h"
#include "shell/session/status.h"

#include <QClipboard>

namespace quvex::sales {

namespace {

void showCustomersOrder()
{
    if (const QString path = chooseFileToOpen("图片文件|*.jpg;*.jpeg;*.png;*.bmp;*.gif"); !path.isEmpty())
        ShowPicture(path);
}

/// The focused column and those to its right.
std::vector<PastedBlock::Column> pasteColumns(const DataGrid &grid)
{
    const QStringList names = grid.visibleColumnNames();
    std::vector<PastedBlock::Column> columns;
    // With Thick, Width and Length visible and Width focused, this yields Width and Length. Hidden
    // columns take no pasted cell.
    for (const QString &name : names.mid(names.indexOf(grid.focusedColumn())))
        columns.push_back({name, grid.column(name).caption(), grid.table()->field(name).type});
    return columns;
}

QStringList fieldsOf(const NamedValues &values)
{
    QStringList fields;
    for (const auto &[field, value] : values)
        fields << field;
    return fields;
}

} // namespace

void TFrm_Quotation_Input::declareLines()
{
    Button *btnBlankLines = button("Button1", "批量添加(&M)", [this] { addBlankLines(); });
    Button *btnPicture = button("cxButton1", "查看图片(&V)", showCustomersOrder)->withIcon("picture");
    // The sources go in by address: LoadSalesTypes assigns to m_salesTypes, and the columns see
    // the new types without being declared again.
    setParts({.steels = &m_steels, .salesTypes = &m_salesTypes, .origins = steelOrigins()},
             Row{btnInsert, btnBlankLines, btnDelItem, Stretch{}, btnPicture, btnLImport}, imgHint);

    DataGrid &grid = *lineGrid();
    grid.onCellEdited([this](const DataRow &line, const QString &field) {
        calculating([&](const LineContext &context) { m_entry.changed(line, {field}, Entered::Typed, context); });
    });
    grid.column("OtherAmt").onDoubleClick([this](const DataRow &line) { editLineFees(line); });
    grid.contextMenu()->addActions(
        {muRefresh, keepLineLayout("OP_01"), action("XLS1", "导出XLS", [this] { exportLines(); })});
    grid.onKey(QKeySequence::Paste, [this] { PasteClipboardLines(); });
    lineKey(Qt::Key_F6, [this] { fillDownAndCalculate(); });
    lineKey(Qt::Key_F8, [this] { copyLineForOtherSize(); });
    lineKey(Qt::Key_F9, [this] { recalculateFocusedLine(); });
}

NamedValues TFrm_Quotation_Input::newLineValues() const
{
    return {{"IsRing", false},         {"IsHandWt", false},       {"PArea", 0},
            {"MUnit", unit::Kilogram}, {"PUnit", unit::Kilogram}, {"HUnit", unit::Kilogram}};
}

// Calculating

LineContext TFrm_Quotation_Input::lineContext() const
{
    // Built afresh for each command, so that it holds the customer's terms, ticks and shown
    // columns as they are now.
    return {.customer = m_head.terms(),
            .weightDigits = m_head.weightDigits(),
            .isFromCust = m_head.chkFromCust->isChecked(),
            .isFree = m_head.chkFree->isChecked(),
            .isTax = m_head.chkTax->isChecked(),
            .shown = shownFields()};
}

void TFrm_Quotation_Input::calculating(const std::function<void(const LineContext &)> &command)
{
    // The command runs first, because it may change the PUnit that the caption follows and it
    // raises the warnings taken below.
    command(lineContext());

    // The caption follows the current line alone; with a unit other than these two it stays as it
    // was.
    const QString per = lines().text("PUnit");
    if (per == unit::SquareMetre || per == unit::Metre)
        lineGrid()->column("PArea").caption(per == unit::Metre ? "长度(m)" : "面积(m²)");
    // Warnings are taken once per command, so a whole import or paste gives one message, not one
    // per line.
    if (const QStringList warnings = m_calculator.takeWarnings(); !warnings.isEmpty())
        showWarning(warnings.join(u'\n'), "提示");
}

void TFrm_Quotation_Input::recalculateFocusedLine()
{
    if (isFeeRow(lines().current()))
        return;
    // All questions are raised here because no single edited field tells which ones apply.
    m_calculator.ask(AllQuestions);
    calculating([this](const LineContext &context) { m_calculator.CalculateLine(lines().current(), context); });
}

void TFrm_Quotation_Input::fillDownAndCalculate()
{
    constexpr int PlaceholderQty = 1;
    // The whole fill-down is one command, so its lines share one context. Each filled cell goes
    // through m_entry like a typed one, but marked as FilledDown.
    calculating([this](const LineContext &context) {
        fillDownFocusedColumn(PlaceholderQty, [&](const DataRow &line, const QString &field) {
            m_entry.changed(line, {field}, Entered::FilledDown, context);
        });
    });
}

// Adding lines

void TFrm_Quotation_Input::copyLineForOtherSize()
{
    const QStringList sizes = {"Thick", "Width", "Length"};
    // The grid's own order decides which size is passed on: with Width ahead of Thick, it is
    // Width. At least one of the three must be a column, since the result is dereferenced at once.
    const QStringList columns = lineGrid()->columnNames();
    // The copy does not take over the source's fee amount; fees are entered line by line in
    // editLineFees.
    copyFocusedLine(*std::ranges::find_first_of(columns, sizes)).set("OtherAmt", 0);
}

void TFrm_Quotation_Input::addBlankLines()
{
    const std::optional<BlankLines> wanted = askForBlankLines(this, m_salesTypes.names(), m_steels.codes());
    if (!wanted)
        return;
    // Checked for the full count before the first line is added, so a refusal leaves the table as
    // it was.
    requireRoomFor(lines(), wanted->count);
    const auto batch = lines().batchUpdate();
    for (int added = 0; added < wanted->count; ++added)
        m_entry.addBlank(lines(), wanted->salesType, wanted->wtType, wanted->steelCode);
}

void TFrm_Quotation_Input::importLines(const QString &path)
{
    const auto append = [this](const std::vector<NamedValues> &imported) {
        calculating([&](const LineContext &context) {
            const Busy busy("正在导入 ...");
            // The batch ends with this inner function, before calculating reads the current line
            // and shows the warnings.
            const auto batch = lines().batchUpdate();
            for (const NamedValues &values : imported)
                m_entry.addImported(lines(), values, context);
        });
    };
    importSheet(
        LineSheet(path, LineSheet::Kind::Sales, {m_steels.codes(), m_salesTypes.names()}),
        [this] { return ShowSizeImportType(this); }, append);
}

/// The block overwrites the focused line and those below it, and adds lines where they end.
void TFrm_Quotation_Input::PasteClipboardLines()
{
    if (!isWriting())
        return;
    // The first target is the current line, a null row if the table is empty. The loop stops at
    // the first row that is not a real line, so nothing from there on is overwritten.
    std::vector<DataRow> targets = {lines().current()};
    for (int index = lines().currentIndex() + 1; lines().row(index) && isRealLine(lines().row(index)); ++index)
        targets.push_back(lines().row(index));
    // A row of the block beyond the targets gives a null row, which below means that a line is
    // appended.
    const auto target = [&](int row) { return row < int(targets.size()) ? targets[size_t(row)] : DataRow(); };

    const auto isOpen = [&](int row, const QString &field, const NamedValues &before) {
        // If the pasted row has already given IsHandWt, that tick decides which cells are open,
        // not the one still in the line, because the paste will overwrite it.
        const auto tick = std::ranges::find(before, QString("IsHandWt"), &NamedValue::first);
        return mayWrite(target(row), field,
                        tick == before.end() ? target(row).flag("IsHandWt") : tick->second.toBool());
    };
    const PastedBlock block =
        PastedBlock::read(QGuiApplication::clipboard()->text(), pasteColumns(*lineGrid()), isOpen);
    if (!block.fault.isEmpty())
        refuseWithWarning(block.fault);
    // Only appended rows need room. Five rows on three targets ask for 5 - 3 = 2. Three rows on an
    // empty table ask for 3 - 1 + 1 = 3, as the null target is counted but is no line.
    requireRoomFor(lines(), int(block.rows.size()) - int(targets.size()) + (lines().isEmpty() ? 1 : 0));

    calculating([&](const LineContext &context) {
        const auto batch = lines().batchUpdate();
        for (int row = 0; const NamedValues &values : block.rows) {
            const DataRow line = target(row) ? target(row) : lines().append(NamedValues{});
            // The row's values are all set before changed is called, so the calculation sees the
            // whole pasted row and not half of it.
            line.set(values);
            m_entry.changed(line, fieldsOf(values), Entered::Pasted, context);
            ++row;
        }
    });
}

// Fees and export

void TFrm_Quotation_Input::editLineFees(const DataRow &line)
{
    if (line.integer("Qty") == 0)
        refuseWithWarning("无件数信息，不可操作！", nullptr, "提示");
    if (line.number("NetWeight") == 0)
        refuseWithWarning("无重量信息，不可操作！", nullptr, "提示");

    // Outside writing, or where OtherAmt is locked, the fees can be looked at but not altered.
    const FeeMode mode = isWriting() && !isLocked(line, "OtherAmt") ? FeeMode::Edit : FeeMode::View;
    // No result leaves the line as it is. Edited fees wait in m_unsavedFees until writeLines
    // stores them with the contract.
    if (const auto fees = ShowStagedFees(this, line.text("Guid"), mode, m_unsavedFees))
        setLineFees(line, *fees, m_head.terms().moneyDigits);
}

void TFrm_Quotation_Input::exportLines()
{
    if (lines().isEmpty())
        return;
    const QString path = chooseWorkbookToSave(billNumber() + "明细");
    if (path.isEmpty())
        return;

    const ShownFields shown = shownFields();
    MemoryTable sheet;
    // Labels are changed on a copy, so the table behind the grid keeps its own.
    sheet.copyFrom(lines());
    for (const Field &field : lines().fields()) {
        // The grid is asked for a caption only if the field is shown, as some fields have no
        // column. The others get an empty label and a tag of 0.
        const bool isShown = shown.contains(field.name);
        sheet.setFieldLabel(field.name, isShown ? lineGrid()->column(field.name).caption() : "",
                            isShown ? field.tag : 0);
    }
    if (SaveTableAsExcel(sheet, path, true))
        offerToOpenExport(path);
}

} // namespace quvex::sales
