/*
 * Confirms that signed delivery notes have come back, and books them. The window lists printed
 * notes with their lines; receive() checks the ticked notes, records the receipt by the kind of
 * note, and then has the receivables made. Receipts can be cancelled until financial data exists,
 * and an adjustment line can be added to a note or removed. The checks run over the whole
 * selection before the first write, and the lists are read again after a change.
 */
#include "delivery/receipt/dv_delivery_receive.h"

#include "delivery/note/note_rules.h"
#include "delivery/note/note_store.h"
#include "delivery/receipt/receipt_store.h"

namespace quvex::delivery {

namespace {

// Does not return, so callers go on below it without an else or a return of their own.
[[noreturn]] void decline(const QString &text, QWidget *focus = nullptr)
{
    refuseWithWarning(text, focus, "提示");
}

// Opens the signed copy on the desktop. Nothing happens for a note that is not received, for one
// received by "System", or when the download yields no file.
void openPhoto(const DataRow &note)
{
    const QString receiver = note.text("ReceiveBy");
    if (receiver.isEmpty() || receiver == "System")
        return;
    if (const std::optional<QString> photo = downloadSignedCopy(note.text("DeliveryNo")))
        openWithDesktop(*photo);
}

GridColumns noteColumns()
{
    return {col("CustNumber", "客户编码"),
            col("CustAliasName", "客户简称"),
            col("DeliveryNo", "送货单号").count("共0单"),
            col("PaymentType", "结算方式"),
            col("SalesMan", "销售员"),
            col("IsTax", "有表头"),
            col("IsFromCust", "来料加工"),
            col("Weight", "重量").format("0.###").sum(),
            col("Amt", "金额").money().sum(),
            col("PrintBy", "列印人"),
            col("PrintTime", "列印时间"),
            col("QuoNumber", "合同编号"),
            col("ReceiveBy", "收单人").style(CellLook::blueText()).onDoubleClick(openPhoto),
            col("ReceiveTime", "收单时间")};
}

GridColumns lineColumns()
{
    return {col("SortNo", "序"),
            col("SalesType", "销售类型"),
            col("ProdType", "生产工艺"),
            col("SteelCode", "钢种编码"),
            col("Size", "尺寸"),
            col("Qty", "件数").sum(),
            col("Weight", "重量").format("0.###").sum(),
            col("MPrice", "单价").price(),
            col("LineAmt", "金额").money().sum(),
            col("Hardness", "硬度"),
            col("Remark", "备注")};
}

// Takes in one adjustment for a note. The input fields are created by their member initialisers,
// before the constructor body fills and arranges them.
class AdjustmentDialog : public Form
{
public:
    AdjustmentDialog(QWidget *owner, const DataRow &note)
        : Form(owner, "Frm_Delivery_Adjust", note.text("DeliveryNo") + "异常调整"), m_noteId(note.id())
    {
        // Only steels of this note are offered. Each entry carries its SteelId as data, which
        // save() reads back through currentData().
        for (const DataRow &steel : steelsOf(m_noteId))
            cbbSteelCode->addItem(steel.text("SteelCode"), steel.id("SteelId"));
        setContent(
            Column{FieldGrid{Row{cbbType, ""}, Row{cbbSalesType, cbbSteelCode}, Row{edtWeight, edtAmt}, Row{mmoRemark}},
                   Row{Stretch{}, okButton("Button2", "确 定", [this] { save(); }), cancelButton("Button5", "返 回")}});
    }

private:
    void save()
    {
        // Each refusal ends save(), so addAdjustment sees only input that has passed every test.
        // The kind is tested for blank alone, while sales type and steel must be entries of their
        // lists.
        if (cbbType->isBlank())
            refuseWithWarning("异常类别不能为空，请检查 ...", cbbType);
        if (cbbSalesType->isBlank() || !cbbSalesType->isListed())
            refuseWithWarning("销售类型不能为空，请检查 ...", cbbSalesType);
        if (!cbbSteelCode->isListed())
            refuseWithWarning("钢种信息不正确，请检查 ...", cbbSteelCode);
        // Two decimals at most: -12.34 passes, -12.345 is refused. The sign is allowed because
        // deductions are entered as negative numbers.
        if (!hasAtMostDecimals(edtWeight->text(), 2))
            refuseWithWarning("异常重量不正确，请检查 ...", edtWeight);
        if (!hasAtMostDecimals(edtAmt->text(), 2))
            refuseWithWarning("异常金额不正确，请检查 ...", edtAmt);

        // A false result means that the note already has an adjustment.
        if (!addAdjustment(m_noteId, {.kind = cbbType->trimmed(),
                                      .salesType = cbbSalesType->text(),
                                      .steelId = cbbSteelCode->currentData().toLongLong(),
                                      .steelCode = cbbSteelCode->text(),
                                      .weight = edtWeight->number(),
                                      .amount = edtAmt->number(),
                                      .remark = mmoRemark->text()}))
            refuseWithWarning("已有异常调整，不可重复添加！");
    }

    qint64 m_noteId;
    Combo *cbbType = combo("cbbType", "异常类别", {"", "扣重量", "减金额", "调单价", "扣税点"})->maxChars(20);
    Combo *cbbSalesType = ComboboxSalesType().offerIn(combo("cbbSalesType", "销售类型"));
    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码");
    Edit *edtWeight = numberEdit("edtWeight", "异常重量", keys::signedDecimal)->placeholder("扣减填负数")->unit("Kg");
    Edit *edtAmt = numberEdit("edtAmt", "异常金额", keys::signedDecimal)->placeholder("扣减填负数")->unit("元");
    Memo *mmoRemark = memo("mmoRemark", "备注信息")->lines(3)->maxChars(200);
};

} // namespace

// m_lines is built on m_notes, so m_notes has to be declared first in the class: members are
// initialised in the order of declaration, not in the order written here.
TFrm_Delivery_Receive::TFrm_Delivery_Receive(QWidget *owner)
    : QueryWindow(owner, "Frm_Delivery_Receive", "财务收单确认"),
      m_notes(addList("cxGridList", noteColumns(), [this] { return listedNotes(); })),
      m_lines(addDetail(m_notes, "cxGridLine", lineColumns(), [](const DataRow &note) { return noteLines(note.id()); }))
{
    m_notes.grid->setSelection(DataGrid::Selection::CheckBoxes);
    // What the two actions may do depends on which notes were asked for, so their state is set
    // again after each load.
    m_notes.onLoaded([this] {
        muDelete->setEnabled(listsReceived());
        N2->setEnabled(listsOpen());
    });
    m_lines.onRowFocused([this](const DataRow &line) { N1->setEnabled(isAdjustment(line)); });
    m_lines.grid->contextMenu()->addActions({N2, N1});
    cbbCust->onKey(Qt::Key_Backspace, [this] {
        cbbCust->reset();
        runQuery();
    });

    Button *btnReceive = button("btnReceive", "收单(&R)", [this] { receive(); })->withMenu({muDelete});
    arrange({m_printed, cbbCust, cbbType2, edtDelivery, queryButton()}, {btnReceive, closeButton("Button3")});
    // Runs last, so that the handlers above are in place for the first load and set the actions.
    runQuery();
}

// The two receipt conditions complement each other: a NULL or empty ReceiveBy counts as open,
// anything else as received. If neither applies, both kinds are listed together.
Sql TFrm_Delivery_Receive::listedNotes() const
{
    return printedNotes(Conditions()
                            .days("H.PrintTime", m_printed.first(), m_printed.last())
                            .addIf(listsReceived(), "H.ReceiveBy <> ''")
                            .addIf(listsOpen(), "ISNULL(H.ReceiveBy, '') = ''")
                            .equals("H.CustNumber", cbbCust->text())
                            .contains("H.DeliveryNo", edtDelivery->trimmed()));
}

void TFrm_Delivery_Receive::receive()
{
    const std::vector<DataRow> notes = m_notes.grid->selectedRowsInTickOrder();
    if (notes.empty())
        decline("未选择任何项目，不可收单！");
    const QString first = notes.front().text("DeliveryNo");
    // A mixed list can hold received notes, so each one is tested. All numbers must share the
    // first note's first character: after one with H, a number starting with S is refused. This
    // lets the first number alone decide the branch below.
    for (const DataRow &note : notes) {
        if (!note.text("ReceiveBy").isEmpty())
            decline("不可重复收单确认！");
        if (!note.text("DeliveryNo").startsWith(first.left(1)))
            decline("手工单/加工单不可混选！");
    }

    // Handmade notes are received at once, production notes only after a driver is given. A number
    // of neither kind, or a cancelled dialog, ends here with nothing booked.
    if (isFromHandBill(first))
        receiveHandMade(notes);
    else if (!isFromProduction(first) || !askDriverAndReceive(notes))
        return;
    makeReceivables().showRefusal();
    refresh();
}

// Returns false if the dialog is cancelled, in which case no receipt is written. The list starts
// with a blank entry, which save refuses, so that a driver has to be chosen deliberately.
bool TFrm_Delivery_Receive::askDriverAndReceive(const std::vector<DataRow> &notes)
{
    Form dialog(this, "Frm_Delivery_ReceiveDriver", "选择送货司机");
    Combo *driver = dialog.combo("cbbDriver", "送货司机", QStringList{""} << queryTexts(driverNames()) << "自提");
    const auto save = [&] {
        if (driver->isBlank())
            decline("未选择司机，不可确定！", driver);
        receiveFromDriver(notes, driver->trimmed());
    };
    dialog.setContent(Column{FieldGrid{Row{driver->maxChars(50)}},
                             Row{Stretch{}, dialog.okButton("Button4", "确 定(&D)", save), dialog.cancelButton()}});
    return dialog.showModal();
}

void TFrm_Delivery_Receive::cancelReceipts()
{
    const std::vector<DataRow> notes = m_notes.grid->selectedRowsInTickOrder();
    if (notes.empty() || !confirm("是否取消收单？请选择 ..."))
        return;
    // All notes are tested before any is cancelled: if the third of three has financial data, the
    // first two keep their receipts as well.
    for (const DataRow &note : notes) {
        if (hasFinancialData(note.id()))
            decline("【" + note.text("DeliveryNo") + "】已产生财务数据！");
    }
    for (const DataRow &note : notes)
        cancelReceipt(note.id()).orRefuse();
    refresh();
}

void TFrm_Delivery_Receive::adjust(const DataRow &note)
{
    if (AdjustmentDialog(this, note).showModal())
        refresh();
}

// The focused line must be an adjustment, since it is deleted by its Id. The focused note's
// ReceiveBy is read before refresh() replaces the rows.
void TFrm_Delivery_Receive::removeAdjustment()
{
    if (!confirm("确定删除此调整项吗？请选择 ..."))
        return;
    deleteAdjustment(m_lines.row().id());
    // No receipt will follow that would bring the ledger up to date.
    if (!m_notes.row().text("ReceiveBy").isEmpty())
        makeReceivables().showRefusal();
    refresh();
}

} // namespace quvex::delivery
