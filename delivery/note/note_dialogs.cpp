/*
 * Holds the dialogs that change a delivery note or ask for a part of one. Contact and driver are
 * written straight to DV_Delivery_Head, while weighings, merging and splitting go through server
 * procedures that can refuse. Each dialog is modal and lives inside its function, which reports
 * the outcome as a bool, a new note number or an optional fee line. The caller refreshes its own
 * lists, since nothing here touches them.
 */
#include "delivery/note/note_dialogs.h"

#include "delivery/note/note_rules.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "shell/dialogs/split_dialog.h"
#include "shell/dialogs/tick_picker.h"
#include "shell/helpers/amounts.h"
#include "shell/helpers/controls.h"

namespace quvex::delivery {

namespace {

// `onConfirm` is the work of the OK button. It does its checks itself and leaves by an exception
// if the input cannot be accepted.
Row confirmOrBack(Form &dialog, Handler onConfirm)
{
    return Row{Stretch{}, dialog.okButton("btnOK", "确 定(&D)", std::move(onConfirm)),
               dialog.cancelButton("btnBack", "返 回(&B)")};
}

// Asks for one fee line and works out its amount from price and quantity or weight. The amount is
// read-only, so it can change only through calculateFrom. check runs on OK, and fee is meant to be
// read after the dialog was accepted.
class FeeLineDialog : public Form
{
public:
    explicit FeeLineDialog(QWidget *owner) : Form(owner, "Frm_Delivery_Fee", "其它费用")
    {
        setContent(Column{
            FieldGrid{Row{edtItem}, Row{edtQty, edtWeight}, Row{cbbUnit, edtPrice}, Row{edtAmt, ""}, Row{mmoRemark}},
            confirmOrBack(*this, [this] { check(); })});
    }

    // The quantity field takes digits only and at most six of them, so the largest value is 999999
    // and the conversion to int neither overflows nor cuts off decimals.
    FeeLine fee() const
    {
        return {.item = edtItem->trimmed(),
                .qty = int(edtQty->number()),
                .weight = edtWeight->number(),
                .unit = cbbUnit->text(),
                .price = edtPrice->number(),
                .amount = edtAmt->number(),
                .remark = mmoRemark->text()};
    }

private:
    // Compared with QString::size after trimming, which counts UTF-16 units: five common Chinese
    // characters fit, and so do no more than five Latin letters.
    static constexpr int LongestItem = 5;

    /// What the price is multiplied by; none without a unit.
    Edit *basis() const { return cbbUnit->isBlank() ? nullptr : cbbUnit->text() == "Kg" ? edtWeight : edtQty; }

    // `quantity` is the field that changed, or the basis itself when price or unit changed. With
    // the unit "件", a price of 2.5 and 4 pieces give 10. If a field other than the basis changed,
    // or there is no unit, the amount is emptied, and check then asks for the price again, which
    // recalculates it.
    void calculateFrom(const Edit *quantity)
    {
        const bool counts = quantity && quantity == basis();
        edtAmt->setText(counts ? numberToText(RoundToDigits(edtPrice->number() * quantity->number(), 2)) : QString());
    }

    // The order matters: basis() returns null without a unit, so the unit must have been refused
    // as blank before the basis is read. A new check that uses basis() belongs below that one.
    void check()
    {
        const auto require = [](bool holds, const QString &message, QWidget *field, const QString &caption = "提示") {
            if (!holds)
                refuseWithWarning(message, field, caption);
        };
        require(!edtItem->isBlank(), "项目名称不能为空，请检查 ...", edtItem);
        require(edtItem->trimmed().size() <= LongestItem, "项目长度不能超5个汉字，请检查 ...", edtItem);
        require(!edtQty->isBlank(), "件数不能为空，请检查 ...", edtQty);
        require(!edtWeight->isBlank(), "重量不能为空，请检查 ...", edtWeight);
        require(hasAtMostDecimals(edtWeight->text(), 3), "重量不正确，请检查 ...", edtWeight);
        require(!cbbUnit->isBlank(), "单位不能为空，请检查 ...", cbbUnit);
        require(cbbUnit->isListed(), "单位不正确，请检查 ...", cbbUnit, "警告");
        // Only the field that the price multiplies must differ from 0. With "Kg" a weight of 0 is
        // refused while 0 pieces pass; with the other units it is the reverse. Negative weights
        // pass, as the field accepts a sign.
        require(basis()->number() != 0, basis() == edtQty ? "件数不能为0，请检查 ..." : "重量不能为0，请检查 ...",
                basis());
        require(!edtAmt->isBlank(), "金额为空，请重新输入单价 ...", edtPrice);
    }

    Edit *edtItem = edit("edtItem", "项目名称");
    // The starting value is set before the handler is attached. The handler reads the unit, price
    // and amount fields, which are declared below and not built yet while this line runs.
    Edit *edtQty = numberEdit("edtQty", "件数", keys::digits)->maxChars(6)->initially(0)->onChange([this] {
        calculateFrom(edtQty);
    });
    Edit *edtWeight = numberEdit("edtWeight", "重量", keys::signedDecimal)->initially(0)->onChange([this] {
        calculateFrom(edtWeight);
    });
    Combo *cbbUnit = combo("cbbUnit", "单位", {"", "件", "Kg", "批", "次", "笔"})->initially("件")->onChange([this] {
        calculateFrom(basis());
    });
    Edit *edtPrice =
        numberEdit("edtPrice", "单价", keys::signedDecimal)->initially(0)->onChange([this] { calculateFrom(basis()); });
    Edit *edtAmt = numberEdit("edtAmt", "金额", keys::signedDecimal)->readOnly()->initially(0);
    Memo *mmoRemark = memo("mmoRemark", "备注")->lines(3)->maxChars(50);
};

/// Sends the weighings that the user has changed, up to the first that is refused. True when any was taken.
bool sendCorrections(const DataRow &note, const MemoryTable &weighings)
{
    // MergeWeight2 and Price2 are the editable copies, compared with the stored values beside
    // them. A row counts as changed if either differs, and both new values are then sent.
    const std::vector<DataRow> changed = weighings.rows([](const DataRow &weighing) {
        return weighing.number("MergeWeight2") != weighing.number("MergeWeight")
               || weighing.number("Price2") != weighing.number("Price");
    });
    if (changed.empty())
        refuseWithWarning("未做任何修改，请检查 ...");

    for (const DataRow &weighing : changed) {
        const ProcedureResult result = correctWeighing(note, weighing.text("MergeTag"), weighing.number("MergeWeight2"),
                                                       weighing.number("Price2"), PriceTerms::of(note).moneyDigits);
        // Weighings accepted before the refusal stay changed, so the caller must know of them. If
        // the second of three is refused, the result is true; if the first is refused, nothing was
        // taken and it is false.
        if (result.showRefusal())
            return weighing != changed.front();
    }
    return true;
}

} // namespace

bool editContact(QWidget *owner, const DataRow &note)
{
    Form dialog(owner, "Frm_Delivery_Contact", "修改联系人/地址");
    // `name` serves as the control's name after "edt" and as the note's field for the starting
    // text, so it must match the field exactly.
    const auto field = [&](const QString &name, const QString &caption, int length) {
        return dialog.edit("edt" + name, caption)->maxChars(length)->initially(note.text(name));
    };
    Edit *address = field("CustAdd", "送货地址", 500)->chars(60);
    Edit *contact = field("CustMan", "联系人", 50);
    Edit *telephone = field("CustTel", "联系电话", 50);
    Edit *remark = field("DeliveryRemark", "送货要求", 300);
    const auto save = [&] {
        // Writes all four fields, changed or not, so a value that somebody else saved while the
        // dialog was open is replaced by the one shown here.
        updateRow("DV_Delivery_Head", note.id(),
                  {{"CustAdd", address->text()},
                   {"CustMan", contact->text()},
                   {"CustTel", telephone->text()},
                   {"DeliveryRemark", remark->text()}});
    };
    dialog.setContent(
        Column{FieldGrid{Row{address}, Row{contact, telephone}, Row{remark}}, confirmOrBack(dialog, save)});
    return dialog.showModal();
}

bool editDriver(QWidget *owner, const DataRow &note)
{
    Form dialog(owner, "Frm_Delivery_SetDriver", "送货司机");
    Combo *driver = dialog.combo("cbbDriver", "司机姓名")->maxChars(50);
    FillComboFromSql(driver, driverNames(), false, true);
    // Set after the list is filled, so that the note's present driver is what the box shows,
    // whatever the filling leaves in it.
    driver->setText(note.text("Driver"));
    const auto save = [&] { updateRow("DV_Delivery_Head", note.id(), {{"Driver", driver->text()}}); };
    dialog.setContent(Column{FieldGrid{Row{driver}}, confirmOrBack(dialog, save)});
    return dialog.showModal();
}

bool correctMergedWeighings(QWidget *owner, const DataRow &note)
{
    // The grid is given a pointer to this table and edits it in place. Declared before the dialog,
    // the rows are destroyed after it, so the pointer stays valid as long as the grid exists.
    const Rows weighings = query(mergedWeighings(note.id()));
    if (weighings.isEmpty())
        refuseWithWarning("此单无合磅重量！");

    Form dialog(owner, "Frm_Delivery_MergeWeight", "修改合磅重量");
    auto *grid = dialog.add(new DataGrid("cxGridMerge", &weighings.table(),
                                         {col("MergeTag", "合磅标识"), col("MergeWeight", "合磅重量").format("0.###"),
                                          col("Price", "单价").price(),
                                          col("MergeWeight2", "修改合磅重量").format("0.###").editable().decimals(3),
                                          col("Price2", "修改单价").price().editable().decimals(2)}),
                            "cxGridMerge");
    grid->fixRowOrder();
    grid->focusColumn("MergeWeight2");
    const auto save = [&] {
        // commitEdit comes first so that a value still being typed reaches the table before the
        // changes are looked for. If it fails, nothing is sent. Abort also ends the handler when
        // the very first correction was refused, so the dialog does not count as confirmed.
        if (!grid->commitEdit() || !sendCorrections(note, weighings.table()))
            throw Abort();
    };
    dialog.setDesignedSize(560, 280);
    dialog.setContent(Column{grid, confirmOrBack(dialog, save)});
    return dialog.showModal();
}

QString mergeNotesOf(QWidget *owner, qint64 customerId)
{
    QString number;
    const auto merge = [&](const std::vector<DataRow> &notes) {
        if (notes.empty())
            refuseWithWarning("未勾选任何项目，请检查！", nullptr, "提示");
        const ProcedureResult result = mergeNotes(notes);
        // The number is stored only below this test, so a refused or cancelled merge leaves it
        // empty, which is how the caller sees that there is no new note.
        if (result.refused())
            refuseWithError(result.message(), nullptr, "提示");
        number = result.text("DeliveryNo");
    };

    TickPicker picker(owner, "Frm_Delivery_Merge", "合并送货单");
    picker.setDesignedSize(620, 420);
    picker.offer(
        {.query = [=] { return mergeCandidates(customerId); },
         .columns = {col("DeliveryNo", "送货单号"), col("CreateTime", "创建时间"), col("QuoNumber", "合同编号")},
         .okCaption = "确 定(&D)",
         .cancelCaption = "返 回(&B)",
         .nothingTicked = {},
         .check = merge});
    picker.pick();
    return number;
}

QString ShowDeliverySplit(QWidget *owner, const DataRow &note)
{
    // Offers the lines from the same query that fills the print window. The procedure learns the
    // note from DeliveryId; the number and the customer's name are passed for the dialog itself.
    return ShowSplitDialog(owner,
                           {.name = "Frm_Delivery_Split",
                            .caption = "送货单拆分",
                            .numberLabel = "送货单号",
                            .number = note.text("DeliveryNo"),
                            .customer = note.text("CustName"),
                            .lines = noteLines(note.id()),
                            .columns = {col("SortNo", "序"), col("QuoNumber", "合同编号"), col("SalesType", "销售类型"),
                                        col("SteelCode", "钢种编码"), col("Size", "尺寸"), col("Qty", "件数").sum(),
                                        col("Weight", "重量").format("0.###").sum(), col("MouldNo", "模号")},
                            .procedure = "Sp_Delivery_Split",
                            .arguments = {{"DeliveryId", note.id()}, {"BillByDay", false}}});
}

std::optional<FeeLine> askForFeeLine(QWidget *owner)
{
    FeeLineDialog dialog(owner);
    // The fee is read while the dialog still exists and only after OK, when check has passed.
    // Backing out gives nullopt, which the caller can tell from a line with empty values.
    return dialog.showModal() ? std::optional(dialog.fee()) : std::nullopt;
}

} // namespace quvex::delivery
