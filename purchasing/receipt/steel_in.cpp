/*
 * Runs a steel receipt from entry to stock. Lines come from open purchase contracts, from blank
 * rows, in batches or from a workbook, and all end in the same line table, which checkInput tests
 * before it is saved. Submitting first asks checkReceipt; a receipt that is approved at once is
 * booked in afterSubmit, and one that needs approvers is booked by the inbox at the final
 * confirmation. A blank store is resolved from the lines above, both when checking and when
 * saving, so the order of lines carries meaning.
 */
#include "purchasing/receipt/steel_in.h"

#include "purchasing/pickers/open_lines.h"
#include "purchasing/receipt/receipt_rules.h"
#include "purchasing/receipt/receipt_sheet.h"
#include "shell/dialogs/search_dialog.h"
#include "shell/helpers/exports.h"

#include <cmath>

namespace quvex::purchasing {

namespace {

/// What a line has until the booking gives it its material number.
constexpr char NoMaterialNumber[] = "00000000";

Fields lineFields()
{
    using enum FieldType;
    return {{"SteelCode", Text, 50}, {"SteelType", Text, 20}, {"Thick", Float},      {"Width", Float},
            {"Length", Float},       {"Qty", Integer},        {"Weight", Float},     {"ThWeight", Float},
            {"Price", Float},        {"Store", Text, 50},     {"Stock", Text, 50},   {"Production", Text, 50},
            {"Stove", Text, 20},     {"Hardness", Text, 20},  {"Flaw", Text, 20},    {"Polishing", Text, 20},
            {"Remark", Text, 50},    {"PoNumber", Text, 20},  {"PoLineId", LargeInt}};
}

// Sets both weights, so a new size or count replaces a weight typed by hand. Three pieces of 20 ×
// 100 × 1000 give 15.7 × 3 = 47.1.
void CalcLineWeights(const DataRow &line)
{
    const double weight =
        typedLineWeight(line.text("SteelType"), {line.number("Thick"), line.number("Width"), line.number("Length")},
                        line.integer("Qty"));
    line.set({{"Weight", weight}, {"ThWeight", weight}});
}

/// A line without a store goes where the lines above it go.
QString storeOf(const DataRow &line)
{
    // Starts at the line itself and climbs. Stores A, blank, B, blank resolve to A, A, B, B; a
    // blank first line finds nothing and yields an empty text, which checkLine refuses.
    for (int index = line.index(); index >= 0; --index) {
        if (const QString store = line.table()->row(index).text("Store").trimmed(); !store.isEmpty())
            return store;
    }
    return {};
}

} // namespace

TFrm_Steel_In::TFrm_Steel_In(QWidget *owner)
    : BillEditor(owner, admin::bills::SteelReceipt, "钢材库存录入",
                 {.stateChanged = "此单状态已改变,请刷新重试...",
                  .submitQuestion = "是否提交此份入库单？请选择 ...",
                  .stateChangedOnSubmit = "此入库单状态已改变,请刷新重试..."})
{
    // The supplier's name is not stored with the bill, so the list joins it in by SupId. The left
    // join keeps receipts that have no supplier.
    setList({.grid = {col("BillNo", "入库单号"), col("InType", "入库类型"), col("CreateBy", "录入人")},
             .columns = "S.SupName, S.SupAliasName",
             .joins = "LEFT JOIN BS_Supplier_List S ON S.Id = A.SupId"});
    declareHead();
    declareLines();

    Button *btnAdd = okButton("btnAdd", "确 认", [this] {
        // The editor takes three characters at most, so a batch has 1 to 999 lines.
        if (edtAddRows->number() < 1)
            refuseWithInfo("新增行数不正确，请检查!", edtAddRows);
    });
    pnlAdd = panel("pnlAdd", Column{FieldGrid{cbbAddSteel, cbbAddType, cbbAddProduction, edtAddRows},
                                    Row{Stretch{}, btnAdd, cancelButton()}});
    start();
}

void TFrm_Steel_In::declareHead()
{
    cbbInType->setItems({"", receipt_type::Purchase, receipt_type::Stocktaking, receipt_type::Return});
    edtSupNumber = buttonEdit("edtSupNumber", "供应编号", [this] {
        // The four captions follow the order of the columns in steelSuppliers and must change
        // along with them.
        if (const auto found = ShowSearchDlg("供应商信息查询", steelSuppliers(), "ID;供应编号;供应名称;供应简称", 2))
            setSupplier(*found);
    });
    // The field is read-only, so a supplier can't be erased by editing. Backspace clears it whole,
    // through an empty row.
    edtSupNumber->field("SupCode")->readOnly()->onKey(Qt::Key_Backspace, [this] { setSupplier({}); });

    setHead(FieldGrid{Row{edit("edtBillNo", "入库单号")->readOnly(), cbbInType, dtpInDate,
                          edit("edtApproveStatus", "单据状态")->readOnly()->initially(admin::state::Draft)},
                      Row{edtSupNumber, Span{2, edtSupName}, cbbPo},
                      Row{edit("edtRemark", "备注信息")->maxChars(500)}});
}

void TFrm_Steel_In::declareLines()
{
    // The same list defines the table's fields and the names to store, so a field added to
    // lineFields is saved too. What is not a field here, such as SteelId, is added in lineValues.
    const Fields fields = lineFields();
    QStringList stored;
    for (const Field &field : fields)
        stored << field.name;

    setLines({.fields = fields, .sql = ReceiptLinesSql, .grid = lineColumns(), .stored = stored},
             Row{insertLineButton([this] { addLine(); }),
                 button("Button1", "批量添加(&M)", [this] { addSeveralLines(); }), deleteLineButton(),
                 button("btnImport", "导入XLS", [this] { btnImportClick(); }), Stretch{},
                 label("lblKeys", "F8 复制本行　仓位留空则同上一行")});
    // PoLineId 0 marks a line that comes from no purchase contract; addPurchaseLines supplies the
    // real id.
    lines().events.onNewRow = [](DataRow line) { line.set({{"Qty", 1}, {"PoLineId", 0}}); };
    lineKey(Qt::Key_F8, [this] { copyLine("Thick"); });
}

GridColumns TFrm_Steel_In::lineColumns() const
{
    const auto size = [](const QString &field, const QString &caption) {
        return col(field, caption).decimals(2).editable().onEdited(CalcLineWeights);
    };
    // Only Weight can be typed over, so it may differ from ThWeight until a size or the count is
    // edited again. The stock places offered follow the store in the line itself, not one it takes
    // from above.
    return {
        col("SortNo", "序号").centered().text([](const DataRow &line) { return QString::number(line.index() + 1); }),
        m_steels.codeColumn(),
        col("SteelType", "类型").items(m_shapeTypes),
        size("Thick", "厚/直径"),
        size("Width", "宽度"),
        size("Length", "长度"),
        col("Qty", "件数").spin(0, 99999).sum().onEdited(CalcLineWeights),
        col("ThWeight", "理论重量").format("0.###").sum(),
        col("Weight", "入库重量").format("0.###").decimals(2).editable().sum(),
        col("Price", "单价").price().decimals(4).editable(),
        col("Store", "仓位").items(m_stores.names()),
        col("Stock", "货位").itemsFrom([this](const DataRow &line) { return m_stores.stocksOf(line.text("Store")); }),
        col("Production", "产地").items(m_origins),
        col("Stove", "炉号").upperCase().editable(),
        col("Hardness", "硬度").editable(),
        col("Flaw", "探伤").items(flawChoices()),
        col("Polishing", "抛光").editable(),
        col("Remark", "备注").editable(),
        col("PoNumber", "采购合同")};
}

void TFrm_Steel_In::showHead(const DataRow &bill)
{
    // SupId has no editor of its own, so it is loaded here and handed back in headValues. An empty
    // row stands for a new bill, which is dated today.
    SupId = bill.id("SupId");
    if (!bill)
        dtpInDate->setDate(QDate::currentDate());
}

void TFrm_Steel_In::beginNew()
{
    cbbInType->setFocus();
}

// SupId and the two texts must change together: the texts show the supplier, while the id is what
// links the bill to it.
void TFrm_Steel_In::setSupplier(const DataRow &supplier)
{
    SupId = supplier.id();
    edtSupNumber->setText(supplier.text("SupNumber"));
    edtSupName->setText(supplier.text("SupName"));
}

// Adding lines

void TFrm_Steel_In::addLine()
{
    // The type has to be known first, as it decides where a line comes from: a purchase opens the
    // contract picker, the other types get a blank line with the cursor on its steel code.
    if (cbbInType->isBlank())
        refuseWithInfo("请选择入库类型再操作！", cbbInType);
    if (cbbInType->trimmed() == receipt_type::Purchase)
        addPurchaseLines();
    else
        lineGrid()->focusCell(lines().append(NamedValues{}), "SteelCode");
    lineGrid()->setFocus();
}

void TFrm_Steel_In::addPurchaseLines()
{
    for (const DataRow &picked : PickOpenPurchaseLines(this, cbbPo->trimmed())) {
        // A contract line already in the receipt is skipped, so picking it twice neither doubles
        // it nor overwrites what was changed in it.
        if (lines().find("PoLineId", picked.id("PoLineId")))
            continue;
        // 12.5 becomes 12 and 13.5 becomes 14. The weights below are taken from the contract's
        // open weight, not worked out from these rounded sizes.
        const auto whole = [&](const char *size) { return std::nearbyint(picked.number(size)); }; // halves to even
        lines().append(picked.values({"SteelCode", "Production", "PoNumber", "PoLineId"})
                       + NamedValues{{"Thick", whole("Thick")},
                                     {"Width", whole("Width")},
                                     {"Length", whole("Length")},
                                     {"Qty", picked.integer("unQty")},
                                     {"Weight", picked.number("unWeight")},
                                     {"ThWeight", picked.number("unWeight")},
                                     {"Price", picked.number("MPrice")}});
    }
}

void TFrm_Steel_In::addSeveralLines()
{
    // The panel is built once and shown again each time, so the previous choices are reset first.
    for (Editor *editor : std::initializer_list<Editor *>{cbbAddSteel, cbbAddType, cbbAddProduction, edtAddRows})
        editor->reset();
    if (!ShowPanelAsDialog(pnlAdd, "批量添加"))
        return;
    for (int added = 0; added < edtAddRows->number(); ++added) {
        lines().append({{"SteelCode", cbbAddSteel->trimmed()},
                        {"SteelType", cbbAddType->trimmed()},
                        {"Production", cbbAddProduction->trimmed()}});
    }
}

void TFrm_Steel_In::btnImportClick()
{
    const QString path = chooseWorkbookToOpen("钢材入库导入模版");
    if (path.isEmpty())
        return;
    // Both checks come before the first append, so a faulty workbook adds no lines at all. They
    // also guard sheet.lines(), which relies on every steel code being found.
    const ReceiptSheet sheet(path, m_steels);
    if (const QString fault = sheet.headingFault(); !fault.isEmpty())
        refuseWithInfo(fault);
    if (const QString fault = sheet.firstRowFault(); !fault.isEmpty())
        refuseWithWarning(fault, nullptr, "提示");

    // Held in a variable so that it lasts until all lines are appended.
    const auto batch = lines().batchUpdate();
    for (const NamedValues &line : sheet.lines())
        lines().append(line);
}

// Saving

void TFrm_Steel_In::checkInput()
{
    if (cbbInType->isBlank())
        refuseWithInfo("入库类型不能为空，请检查 ...", cbbInType);
    // The list contains an empty item, which is why a blank type is refused separately above.
    if (!cbbInType->isListed())
        refuseWithInfo("入库类型错误，请检查 ...", cbbInType);
    if (!dtpInDate->date().isValid())
        refuseWithWarning("入库日期不能为空，请检查 ...", dtpInDate);
    // Validity comes first because an invalid date would count as 0 days away. On 31 March, 1
    // March is 30 days back and passes; the last day of February is 31 and does not.
    if (!isPlausibleReceiptDate(dtpInDate->date(), QDate::currentDate()))
        refuseWithWarning("入库日期最大不能相差超30天！", dtpInDate);
    // Only a purchase needs a supplier; stocktaking and returns may be saved without one.
    if (cbbInType->text() == receipt_type::Purchase && (SupId == 0 || edtSupNumber->isBlank()))
        refuseWithInfo("采购入库，必须选择供应商！", edtSupNumber);
    checkLines([this](const admin::LineCheck &line) { checkLine(line); });
}

void TFrm_Steel_In::checkLine(const admin::LineCheck &line) const
{
    // The digit in each message tells which test failed: 1 is the catalogue lookup, 2 an empty
    // code.
    line.require(m_steels.completeFromCode(line.line()), "钢种信息不正确，请检查1 ...", "SteelCode");
    line.require(!line->text("SteelCode").isEmpty(), "钢种信息不正确，请检查2 ...", "SteelCode");
    // Tests the resolved store, so a blank one passes if a line above has a store.
    line.requirePlainly(!storeOf(line.line()).isEmpty(), "仓位不能为空，请检查 ...", "Store", "警告");

    line.requireSize("Thick", "厚度信息不正确，请检查 ...");
    line.requireNonZero("Thick", "厚度不能为0，请检查 ...");
    // A round bar is weighed by its diameter alone, so its width is neither needed nor checked.
    // Any other type, a blank one included, must have a width.
    if (line->text("SteelType") != RoundBar) {
        line.requireSize("Width", "宽度信息不正确，请检查 ...");
        line.requireNonZero("Width", "宽度不能为0，请检查 ...");
    }
    line.requireSize("Length", "长度信息不正确，请检查 ...");
    line.requireNonZero("Length", "长度不能为0，请检查 ...");
    line.requireCount("Qty", "件数信息不正确，请检查 ...");
    // Checked only while the column is visible, since otherwise the user would be refused over a
    // cell that is not shown.
    if (lineGrid()->visibleColumnNames().contains("Weight")) {
        line.requireSize("Weight", "入库重量不正确，请检查 ...");
        line.requireNonZero("Weight", "入库重量不能为0，请检查 ...");
    }
    // Only a missing price is refused; 0 is accepted.
    line.require(!line->isNull("Price"), "入库单价不能为空，请检查 ...", "Price");
}

NamedValues TFrm_Steel_In::headValues() const
{
    return BillEditor::headValues() + NamedValues{{"SupId", SupId}};
}

NamedValues TFrm_Steel_In::lineValues(const DataRow &line, int position) const
{
    // The resolved store is written, so a saved line no longer depends on those above it. SortNo
    // is the order in which ReceiptLinesSql reads the lines back, and SteelId is looked up from
    // the code.
    return BillEditor::lineValues(line, position)
           + NamedValues{{"SortNo", position},
                         {"SteelId", m_steels.idOf(line.text("SteelCode"))},
                         {"Store", storeOf(line)},
                         {"IVNumber", NoMaterialNumber}};
}

void TFrm_Steel_In::beforeSubmitQuestion()
{
    // Runs before the user is asked, so nobody confirms a receipt that is then refused.
    checkReceipt(billId(), billNumber()).orRefuse();
}

void TFrm_Steel_In::afterSubmit()
{
    // In any other state the receipt still awaits approval, and booking is left to
    // TFrm_Steel_In_Confirm. The approval already stands here, so a refused booking is shown to
    // the user.
    if (billState() == admin::state::Approved)
        bookReceipt(billNumber()).showRefusal();
}

// The inbox

TFrm_Steel_In_Confirm::TFrm_Steel_In_Confirm(QWidget *owner)
    : BillInbox(owner, "Frm_Steel_In_Confirm", "钢材入库审核", admin::bills::SteelReceipt)
{
    // Uses the same statement as the editor, so approvers see the lines in their saved order, with
    // the resolved stores.
    start({.texts = {.listPage = "待审批入库",
                     .linePage = "入库详情",
                     .alreadyDecided = "此入库单已审核或已被驳回,请刷新重试...",
                     .rejectQuestion = "是否驳回此份入库单？请选择 ...",
                     .rejectFailed = "此入库单驳回失败..."},
           .list = {col("Id", "ID"), col("BillNo", "入库单号"), col("ApproveStatus", "状态"), col("InType", "入库类型"),
                    col("InDate", "入库日期"), col("Remark", "备注"), col("CreateBy", "录入人"),
                    col("CreateTime", "录入时间"), col("SubmitBy", "提交人"), col("SubmitTime", "提交时间")},
           .linesSql = ReceiptLinesSql,
           .lines = {col("SortNo", "序号"), col("SteelCode", "钢种编码"), col("SteelType", "类型"),
                     col("Thick", "厚/直径").format("0.##"), col("Width", "宽度").format("0.##"),
                     col("Length", "长度").format("0.##"), col("Stove", "炉号"), col("Qty", "件数").sum(),
                     col("ThWeight", "理论重量").format("0.###").sum(), col("Weight", "入库重量").format("0.###").sum(),
                     col("Store", "仓位"), col("Stock", "货位"), col("Hardness", "硬度"), col("Flaw", "探伤"),
                     col("Production", "产地")},
           .rereadsAfterReject = false});
}

void TFrm_Steel_In_Confirm::decided(const DataRow &bill, const admin::Decision &decision)
{
    // An approval that is not the last one books nothing, so the pieces don't enter stock early.
    if (decision.isFinalConfirm)
        bookReceipt(bill.text("BillNo")).showRefusal();
}

} // namespace quvex::purchasing
