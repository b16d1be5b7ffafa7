/*
 * One dialog class edits all kinds of fees; a FeeSheet gives it the fields, columns, rules and
 * names that differ. The Show functions pick a sheet, load the rows and pass run() a function that
 * stores them. The dialog works on its own copy, recalculates Amt after an edit, and on
 * confirmation checks the rows before it calls that function. Line and contract fees go to the
 * database, staged fees into the caller's map.
 */
#include "sales/fees/fees.h"

#include "platform/core/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/fees/fee_rules.h"
#include "sales/fees/fee_store.h"

namespace quvex::sales {

namespace {

constexpr char PriceFormat[] = "0.00;-0.00";

/// What tells one fee dialog from another.
struct FeeSheet
{
    // Decides more than storage: feeAmount uses the weight for "Kg" only if there is a Weight
    // field here.
    Fields fields;
    /// Between the item's name and its amount, and after the amount.
    GridColumns columns;
    GridColumns lastColumns = {};
    // Values of a row that the add button creates; a sheet can replace them.
    NamedValues newRow = {{"Unit", "件"}};
    FeeRules rules;
    // Called when the dialog is built, so the list of names is read afresh each time it opens.
    QStringList (*names)();
};

// The blank first entry lets the user clear a cell: 件 and Kg become "", 件 and Kg. An empty list
// stays empty instead of offering a lone blank.
QStringList withEmptyItem(const QStringList &items)
{
    return items.isEmpty() ? items : QStringList{""} + items;
}

// There is no Weight field, so even a fee per "Kg" is priced by Qty.
FeeSheet lineFeeSheet(const FeeRules &rules)
{
    return {.fields = {{"Item", FieldType::Text, 30},
                       {"ItemDesc", FieldType::Text, 50},
                       {"Qty", FieldType::Float},
                       {"Unit", FieldType::Text, 10},
                       {"Price", FieldType::Float},
                       {"Amt", FieldType::Float}},
            .columns = {col("ItemDesc", "项目详情").editable().leastWidth(160),
                        col("Qty", "数量").format("0.##").editable(),
                        col("Unit", "单位").items(withEmptyItem(rules.units)),
                        col("Price", "单价").format(PriceFormat).editable()},
            .rules = rules,
            .names = recentLineFeeNames};
}

// The quantity is not checked, because a fee per "Kg" is priced by its weight. A new row starts
// with price 0, which these rules refuse, so the user has to enter one.
FeeSheet contractFeeSheet()
{
    const QStringList units{"件", "Kg", "批", "次", "笔"};
    return {.fields = {{"Item", FieldType::Text, 30},
                       {"Qty", FieldType::Integer},
                       {"Price", FieldType::Float},
                       {"Unit", FieldType::Text, 10},
                       {"Weight", FieldType::Float},
                       {"Amt", FieldType::Float},
                       {"Remark", FieldType::Text, 50}},
            .columns = {col("Qty", "件数").spin(), col("Price", "单价").format(PriceFormat).editable(),
                        col("Unit", "单位").items(withEmptyItem(units)),
                        col("Weight", "重量").format("0.###;-0.###").decimals(3).editable()},
            .lastColumns = {col("Remark", "备注").editable().leastWidth(140)},
            .newRow = {{"Unit", "件"}, {"Price", 0}, {"Weight", 0}, {"Amt", 0}},
            .rules = {.units = units, .needsQuantity = false},
            .names = recentContractFeeNames};
}

class FeeDialog : public Form
{
public:
    using Save = std::function<void(const MemoryTable &fees)>;

    // The sheet is moved into m_sheet first, and FDOther takes its fields from there, not from the
    // emptied parameter.
    FeeDialog(QWidget *owner, const QString &name, const QString &caption, FeeSheet sheet)
        : Form(owner, name, caption), m_sheet(std::move(sheet)), FDOther(m_sheet.fields)
    {
        tbOther->addColumn(col("Item", "费用项目").items(withEmptyItem(m_sheet.names())).leastWidth(130));
        for (const GridColumn &column : m_sheet.columns)
            tbOther->addColumn(column);
        tbOther->addColumn(col("Amt", "金额").format(PriceFormat).sum("0.##;-0.##").leastWidth(80));
        for (const GridColumn &column : m_sheet.lastColumns)
            tbOther->addColumn(column);
        tbOther->fixRowOrder();
        // Amt has no editor of its own; it follows from the other cells and is renewed whichever
        // of them changes.
        tbOther->onCellEdited([](const DataRow &fee, const QString &) { fee.set("Amt", feeAmount(fee)); });

        setContent(Column{tbOther, Row{btnAdd, btnDel, Stretch{}, btnOK, cancelButton("btnExit", "返 回")}});
        setDesignedSize(720, 360);
    }

    /// True when the user has confirmed and `save` has stored the rows.
    bool run(const MemoryTable &stored, FeeMode mode, Save save)
    {
        m_save = std::move(save);
        // The rows are copied, so cancelling leaves `stored` as it was.
        for (const DataRow &fee : stored)
            FDOther.appendCopy(fee);
        FDOther.first();

        tbOther->setEditable(mode == FeeMode::Edit);
        // With the OK button disabled the user cannot confirm, and the save function is not
        // reached.
        if (mode == FeeMode::View) {
            for (Button *command : {btnAdd, btnDel, btnOK})
                command->hidden()->disabled();
        }
        if (mode == FeeMode::Edit && FDOther.isEmpty())
            btnAdd->setFocus();
        else
            tbOther->setFocus();
        return showModal();
    }

    // Still valid after run() has returned, since the table lives as long as the dialog object.
    double total() const { return FDOther.sum("Amt"); }

private:
    void addFee()
    {
        tbOther->focusCell(FDOther.append(m_sheet.newRow), "Item");
        tbOther->setFocus();
    }

    void removeFee()
    {
        if (!FDOther.isEmpty())
            FDOther.removeCurrent();
    }

    void checkFees()
    {
        // A value still in the cell editor has to reach the table first, or the check would see
        // the old one.
        if (!tbOther->commitEdit())
            throw Abort();
        for (const DataRow &fee : FDOther) {
            for (const FeeFault &fault : feeFaults(fee, m_sheet.rules)) {
                // The cell is focused before the message appears, so the user sees which row is
                // meant. A question that is accepted lets the check go on to the next fault; a
                // refusal ends it.
                tbOther->focusCell(fee, fault.field);
                if (!fault.isQuestion)
                    refuseWithWarning(fault.text, tbOther);
                if (!confirm(fault.text, "提示", Answer::Cancel)) {
                    tbOther->setFocus();
                    throw Abort();
                }
            }
        }
    }

    // checkFees leaves by an exception, so nothing is stored while a row is at fault. If storing
    // fails, the dialog is rejected, and the Abort ends the OK handler before it can count as
    // confirmed.
    void save()
    {
        checkFees();
        if (!guarded([this] { m_save(FDOther); })) {
            reject();
            throw Abort();
        }
    }

    // Members are initialised in this order: the table needs the sheet's fields, and the grid
    // needs the table. Keep it when adding members.
    const FeeSheet m_sheet;
    Save m_save;
    MemoryTable FDOther;
    DataGrid *tbOther = add(new DataGrid("tbOther", &FDOther), "tbOther");
    Button *btnAdd = button("btnAdd", "添加明细(&A)", [this] { addFee(); });
    Button *btnDel = button("btnDel", "删除明细(&R)", [this] { removeFee(); });
    Button *btnOK = okButton("btnOK", "确 定", [this] { save(); });
};

} // namespace

bool ShowLineFees(QWidget *owner, qint64 lineId, FeeKind kind, FeeMode mode)
{
    FeeDialog dialog(owner, "Frm_Quotation_Other", "其它费用详情", lineFeeSheet({.units = {"件", "Kg"}}));
    return dialog.run(readLineFees(lineId, kind).table(), mode,
                      [=](const MemoryTable &fees) { replaceLineFees(lineId, kind, fees); });
}

std::optional<double> ShowStagedFees(QWidget *owner, const QString &lineGuid, FeeMode mode, UnsavedFees &unsaved)
{
    const FeeRules rules{.units = {"件", "Kg", "批", "米"}, .takesOtherUnits = true, .asksAboutZeroPrice = true};
    FeeDialog dialog(owner, "pnlOther", "其它费用", lineFeeSheet(rules));
    // The entry in `unsaved` is made here and not earlier, so a dialog that is cancelled adds
    // none.
    const auto keep = [&](const MemoryTable &fees) { unsaved[lineGuid].copyFrom(fees); };
    // Rows changed earlier in this editing session win over the staged ones, which do not have
    // those changes yet.
    const bool confirmed = unsaved.contains(lineGuid) ? dialog.run(unsaved.at(lineGuid), mode, keep)
                                                      : dialog.run(readStagedFees(lineGuid).table(), mode, keep);
    // Confirming with no rows left gives a sum of 0, which differs from nullopt for a cancelled
    // dialog.
    return confirmed ? std::optional(dialog.total()) : std::nullopt;
}

bool ShowContractFees(QWidget *owner, qint64 headId, FeeMode mode)
{
    FeeDialog dialog(owner, "Frm_Quotation_Other2", "其它费用详情", contractFeeSheet());
    return dialog.run(readContractFees(headId).table(), mode,
                      [=](const MemoryTable &fees) { replaceContractFees(headId, fees); });
}

} // namespace quvex::sales
