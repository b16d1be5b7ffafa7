/*
 * Carries what the contract editors share: showing the head and its customer, editing the lines
 * under their locks, importing, and turning the result into SQL. The state of each line, read with
 * it from the database, decides what may be written in the grid and how lineChanges() saves it.
 * The contract's fees are appended to the same table as locked rows, and fees deleted there are
 * remembered in m_droppedFees until the save. Derived editors supply the traits, the values of new
 * lines and the import, and may react to the customer through hooks.
 */
#include "sales/contract/contract_editor.h"

#include "platform/core/errors.h"
#include "sales/contract/contract_store.h"
#include "sales/contract/line_fields.h"
#include "sales/fees/fee_store.h"
#include "sales/fees/fees.h"
#include "shell/helpers/controls.h"
#include "shell/helpers/exports.h"
#include "shell/helpers/texts.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

constexpr int SearchLimit = 200;

} // namespace

// The traits are copied, but kind, lines and feeCharge in them are references, so those objects
// must outlive the editor.
ContractEditor::ContractEditor(QWidget *owner, const Traits &traits)
    : BillEditor(owner, traits.kind, traits.caption,
                 {.stateChanged = "此合同状态已改变,请刷新重试...", .submitQuestion = "是否提交报价合同？请选择 ..."}),
      m_steels(basedata::activeSteels(traits.steelOrder)),
      m_head(
          *this, [this](const DataRow &customer) { takeCustomer(customer); }, traits.headNames),
      btnInsert(insertLineButton([this] { appendLine(); })->hint("F7 添加，F8 复制当前行，F6 向下填充")),
      btnDelItem(deleteLineButton([this] { deleteFocusedLine(); })), btnLImport(button("btnLImport", "导入XLS")),
      muOther(action("muOther", "其它费用", [this] { editContractFees(); })), m_traits(traits),
      cbbSalesArea(combo("cbbSalesArea", "销售组别")->maxChars(50)->tag(1)->hint("销售组别"))
{
    cbbSalesArea->itemsFrom(itemsOf("SELECT Area FROM BS_Customer_Area", true));
    btnLImport->onClick([this] {
        if (const QString path = chooseWorkbookToOpen("报价合同导入模版"); !path.isEmpty())
            importLines(path);
    });
    lineKey(Qt::Key_F7, [this] { appendLine(); });
}

ContractEditor::List ContractEditor::contractList(const GridColumns &columns)
{
    return {.grid = columns,
            .columns = CustomerHead::termColumns,
            .joins = CustomerHead::termJoin,
            .scope = "A.OrgId = :myOrgId",
            .newestFirst = true,
            .search = "A.CustNumber LIKE :text OR A.CustName LIKE :text OR A.CustAliasName LIKE :text"
                      " OR A.QuoNumber LIKE :text",
            .searchLimit = SearchLimit};
}

void ContractEditor::setParts(const ColumnSources &sources, const LayoutItem &buttons, QWidget *tip)
{
    setHead(m_head.layout(edit("edtQuoNumber", "合同编号")->readOnly(), cbbSalesArea, tip));
    setLines({.fields = m_traits.lines.fields(), .sql = ContractLinesSql, .grid = m_traits.lines.columns(sources)},
             buttons);

    lines().setSort("LineNo");
    // The fresh Guid identifies the line across saves: rewriteContractLines() compares Guids to
    // find a line that would be stored twice.
    lines().events.onNewRow = [this](const DataRow &line) {
        line.set(newLineValues() + NamedValues{{"LineNo", nextLineNumber(lines())}, {"Guid", NewGuidText()}});
    };
    lineGrid()->setEditableIf(
        [this](const DataRow &line, const QString &field) { return mayWrite(line, field, line.flag("IsHandWt")); });
    lineGrid()->setRowStyle([this](const DataRow &line) {
        // Colours appear only while a booked contract is being revised: teal for a line in use, of
        // which some fields stay open, and grey for the other lines that are not free, the fee
        // rows among them.
        if (mode() != Mode::Edit || stateOf(line) == LineState::Free || !isRevising())
            return CellLook();
        return stateOf(line) == LineState::InUse ? CellLook::teal() : CellLook::grey();
    });
    lineGrid()->contextMenu()->addAction(muOther);
}

// The head

void ContractEditor::showHead(const DataRow &bill)
{
    m_head.show(bill);
    showCustomer();
}

// Runs for a customer picked by the clerk. A loaded contract goes through showHead() instead, so
// it keeps its own sales area and customerPicked() is not called. On a pick, customerChanged()
// comes before customerPicked().
void ContractEditor::takeCustomer(const DataRow &customer)
{
    cbbSalesArea->setValue(customer.value("SalesArea"));
    showCustomer();
    customerPicked(customer);
}

void ContractEditor::showCustomer()
{
    // An attribute that the customer has not named has an empty caption and is hidden. Hiding also
    // takes it out of shownFields(), on which import and saving depend.
    for (const LineAttribute &attribute : m_head.terms().attributes)
        lineGrid()->column(attribute.field).caption(attribute.caption).visible(!attribute.caption.isEmpty());
    const QString amounts = looks::amountWith(m_head.terms().moneyDigits);
    for (const QString &field : m_traits.lines.amounts())
        lineGrid()->column(field).format(amounts);
    customerChanged();
}

void ContractEditor::beginNew()
{
    // Ids left from the contract shown before must not reach the next save.
    m_droppedFees.clear();
    m_head.dtpDeliveryDate->setDate(QDate::currentDate().addDays(m_traits.daysToDelivery));
    appendLine();
    // Must follow appendLine(), which moves the focus to the grid.
    if (m_traits.focusesCustomerOnNew)
        m_head.cbbCustNumber->setFocus();
}

// An empty date is refused in any case, a past one only when the contract is not being revised,
// since its date may have gone by since booking.
void ContractEditor::requireDeliveryDate() const
{
    const QDate date = m_head.dtpDeliveryDate->date();
    if (!date.isValid())
        refuseWithWarning("交货日期不能为空，请检查 ...", m_head.dtpDeliveryDate);
    if (date < QDate::currentDate() && !isRevising())
        refuseWithWarning("交货日期不能小于当前日期，请检查 ...", m_head.dtpDeliveryDate);
}

void ContractEditor::requireSameCustomer() const
{
    if (!isRevising())
        return;
    // With no finished pieces the customer may still change. With pieces for customer 7 only, the
    // head must name customer 7. Pieces for two customers are refused whatever the head says.
    const QStringList customers = customersOfFinishedPieces(billNumber());
    if (customers.size() > 1)
        refuseWithWarning("请联系管理员，程序异常！", nullptr, "提示");
    if (customers.size() == 1 && customers.first().toLongLong() != m_head.terms().id)
        refuseWithWarning("已产生送货单，不可修改客户！", nullptr, "提示");
}

// The lines

ShownFields ContractEditor::shownFields() const
{
    const QStringList names = lineGrid()->visibleColumnNames();
    return {names.begin(), names.end()};
}

// A locked line closes every field, a line in use all but those in openInUse, and a line in
// another state none.
bool ContractEditor::isLocked(const DataRow &line, const QString &field) const
{
    const LineState state = stateOf(line);
    return state == LineState::Locked
           || (state == LineState::InUse && !m_traits.lines.record().openInUse.contains(field));
}

// The flag is a parameter, so a caller can ask about a value that the line does not hold yet.
// Weight also needs the IsHandWt column to be visible.
bool ContractEditor::mayWrite(const DataRow &line, const QString &field, bool isHandWt) const
{
    return !m_traits.lines.isWorkedOut(field) && !isLocked(line, field)
           && (field != "Weight" || (isHandWt && lineGrid()->column("IsHandWt").isVisible()));
}

void ContractEditor::appendLine()
{
    requireRoomFor(lines(), 1);
    const DataRow line = lines().append(NamedValues{});
    const QStringList columns = lineGrid()->visibleColumnNames();
    // The first visible column that can be edited on this very line gets the focus. Without one,
    // only the grid as a whole is focused.
    const auto first =
        std::ranges::find_if(columns, [&](const QString &column) { return lineGrid()->isCellEditable(line, column); });
    if (first != columns.end())
        lineGrid()->focusCell(line, *first);
    lineGrid()->setFocus();
}

DataRow ContractEditor::copyFocusedLine(const QString &column)
{
    if (isFeeRow(lines().current()))
        refuseWithWarning("当前无数据可复制，请检查 ...", nullptr, "提示");
    requireRoomFor(lines(), 1);
    // The four excluded fields belong to the stored line. With its Id and State, a copy of a line
    // in use would be locked and would be saved as that line instead of as a new one.
    const DataRow copy = copyLine(column, {"LineNo", "Id", "Guid", "State"});
    copy.set("LineAmt", -1);
    return copy;
}

// A fee row reaches the last check only during a revision, where its Locked state refuses it. An
// ordinary line goes from the table alone and from the database with the save, unless the contract
// is booked.
void ContractEditor::deleteFocusedLine()
{
    const DataRow line = lines().current();
    if (!confirm("确定删除此项吗？请选择 ..."))
        return;
    // A fee of the whole contract goes from the books with the next save, as a line does; 返回 brings it back.
    if (isFeeRow(line) && !isRevising()) {
        m_droppedFees << line.id();
        return lines().remove(line);
    }

    // The workshop knows the lines of a booked contract by their numbers, and must stop work on this one at once.
    const bool isBooked = isRevising() && line.id() != 0;
    // The order matters: the database is asked, and deletes, only for a stored line that was free
    // when read. It answers false if the line has come into use since. A line with Id 0 was never
    // stored and needs no asking.
    if (stateOf(line) != LineState::Free || (isBooked && !deleteUnusedLine(billId(), line.id())))
        refuseWithWarning("此项已产生完工数据，不允许删除！");
    isRevising() ? lines().remove(line) : removeAndRenumber(lines(), line);
}

// The placeholder counts for Qty alone; other columns pass 0. Cells that mayWrite() refuses are
// not open to filling, and `written` lets the editor follow up on a changed cell.
void ContractEditor::fillDownFocusedColumn(int placeholderQty,
                                           const std::function<void(const DataRow &, const QString &)> &written)
{
    const QString field = lineGrid()->focusedColumn();
    const auto isOpen = [&](const DataRow &line) { return mayWrite(line, field, line.flag("IsHandWt")); };
    const DataRow from = lines().current();
    if (!from || !isOpen(from))
        return;
    const auto follow = [&](const DataRow &line) { written(line, field); };
    if (const DataRow stop = fillDown(from, field, field == "Qty" ? placeholderQty : 0, isOpen, follow))
        lines().setCurrent(stop);
}

// Headings, rows and room are all checked before `append` is called, so a workbook that fails
// leaves the lines as they were.
void ContractEditor::importSheet(LineSheet sheet, const std::function<SizeOrder()> &order,
                                 const std::function<void(const std::vector<NamedValues> &)> &append)
{
    if (const QString fault = sheet.faultOfHeadings(); !fault.isEmpty())
        refuseWithInfo(fault);
    // The order of the sizes is a question only for sheets that give them as one text.
    const SizeOrder sizeOrder = sheet.hasSizeText() ? order() : SizeOrder::Auto;
    if (!sheet.checkRows())
        refuseWithError(QString("导入失败，请查看XLS提示 ...\n" + sheet.writeBack()).trimmed());

    // The table has no use for what it cannot hold, nor for a column that the customer has not named.
    const ShownFields shown = shownFields();
    const auto isUnused = [&](const NamedValue &value) {
        return !lines().hasField(value.first) || (value.first.startsWith("Attribute") && !shown.contains(value.first));
    };
    std::vector<NamedValues> imported = sheet.lines(sizeOrder);
    for (NamedValues &line : imported)
        std::erase_if(line, isUnused);
    requireRoomFor(lines(), int(imported.size()));
    append(imported);
    if (const QString notice = sheet.writeBack(); !notice.isEmpty())
        showInfo(notice);
}

// The contract's own fees

std::vector<Sql> ContractEditor::readWithLines(const Sql &id) const
{
    return {contractFeesSql(id)};
}

void ContractEditor::linesLoaded(const std::vector<Rows> &readWithLines)
{
    m_droppedFees.clear();
    // front() relies on the fee query being the first that readWithLines() returns; an override
    // that adds queries must keep it there.
    for (const NamedValues &fee : feeRows(readWithLines.front(), m_traits.feeCharge))
        lines().append(fee);
}

// Does nothing without a loaded contract, or when the fee dialog returns false. Otherwise the fee
// rows are replaced by what the database now holds. Since linesLoaded() also empties
// m_droppedFees, a fee deleted from the lines but not yet saved comes back.
void ContractEditor::editContractFees()
{
    if (!bill() || !ShowContractFees(this, billId(), mode() == Mode::Edit ? FeeMode::Edit : FeeMode::View))
        return;
    const KeepPosition keep(lineGrid());
    const auto silence = lines().silentUpdate();
    lines().removeIf(isFeeRow);
    linesLoaded({readContractFees(billId())});
}

// Saving

NamedValues ContractEditor::headValues() const
{
    NamedValues values = BillEditor::headValues()
                         + NamedValues{{"CustId", m_head.terms().id},
                                       {"WeightDigit", m_head.weightDigits()},
                                       {"ContactMan", ""},
                                       {"ContactTel", ""}};
    // Set only on a new contract, so that a later save does not put the status back to 报价中.
    if (mode() == Mode::New)
        values = values + NamedValues{{"OrgId", session().orgId}, {"IsActive", true}, {"QuoStatus", "报价中"}};
    return values;
}

// Free lines are written anew in full. Any other line is kept by its Id, and one in use has its
// open fields updated as well. One free line, one in use and one locked thus give one written row,
// two kept Ids and one update.
LineChanges ContractEditor::lineChanges() const
{
    const ShownFields shown = shownFields();
    const LineRecord &record = m_traits.lines.record();
    LineChanges changes{.written = RowSet(record.columns() << "SteelId")};
    const LineRecord::Writer written(record, lines(), shown);
    for (const DataRow &line : lines().rows(isRealLine)) {
        if (stateOf(line) == LineState::Free) {
            written.write(changes.written.cells(), line);
            // SteelId is the last column of the row set, so its cell must follow those of the
            // writer.
            changes.written.cells().addInteger(m_steels.idOf(line.text("SteelCode")));
            continue;
        }
        changes.keptIds << line.id();
        if (stateOf(line) == LineState::InUse)
            changes.updated.emplace_back(line.id(), record.inUse(line, shown));
    }
    return changes;
}

// A new contract has no Id until the batch runs, hence the SQL expression headId; an existing one
// is addressed by billId().
void ContractEditor::writeLines(SqlBatch &batch, const Sql &headId, const Sql &)
{
    if (mode() == Mode::New)
        return insertContractLines(batch, headId, lineChanges().written);
    rewriteContractLines(batch, billId(), lineChanges());
    if (!m_droppedFees.isEmpty())
        deleteContractFees(batch, billId(), m_droppedFees);
}

void ContractEditor::writeDeletion(SqlBatch &batch)
{
    // Must come first: it finds the items to delete through the contract's lines, and it puts the
    // check for lines in use ahead of the deletions.
    deleteFees(batch, billId());
    BillEditor::writeDeletion(batch);
}

} // namespace quvex::sales
