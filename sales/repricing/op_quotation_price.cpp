/*
 * Lets a user correct prices, units, weight types and remarks of a contract's undelivered lines,
 * working on a table in memory. An edited price or unit reprices its line in that table, and
 * save() stores the lines together with a changed head. The contract's own fees stand behind the
 * lines as rows that cannot be edited here and that save() leaves out. Line fees take another
 * path: their total is written to the database as soon as their dialog is accepted, so leaving the
 * window without saving does not undo it.
 */
#include "sales/repricing/op_quotation_price.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "sales/fees/fee_store.h"
#include "sales/lines/contract_line.h"
#include "sales/repricing/price_rules.h"
#include "sales/repricing/price_store.h"
#include "shell/helpers/amounts.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

const QStringList WeightTypes{weighing::Theoretical, weighing::Actual};

class TFrm_Quotation_Price : public Form
{
public:
    TFrm_Quotation_Price(QWidget *owner, qint64 quoId)
        : Form(owner, "Frm_Quotation_Price", "合同单价修改"), m_quoId(quoId), m_head(readPricedHead(quoId))
    {
        FDMem.copyFrom(readUndeliveredLines(quoId).table());
        showContractFees();
        FDMem.first();

        tbLine->setColumns(columns());
        // Keeps the fee rows behind the lines, where showContractFees() appends them.
        tbLine->fixRowOrder();
        tbLine->disable(DataGrid::ColumnMoving);
        // Text typed into a fee row would be lost, since save() passes over these rows; fees are
        // changed in their own dialog.
        tbLine->setEditableIf([](const DataRow &row, const QString &) { return !isFeeRow(row); });
        tbLine->contextMenu()->addAction(action("N1", "其它费用", [this] { editContractFees(); }));
        if (const QString layout = session().localOrgPath("layout\\DV_01\\tbLine.ini"); QFile::exists(layout))
            tbLine->restoreLayout(readFile(layout));

        setContent(
            Column{tbLine, Row{edtCustPo, chkIsTax, Stretch{}, okButton("Button1", "确 定(&D)", [this] { save(); }),
                               cancelButton("Button2", "返 回(&B)")}});
        setDesignedSize(1320, 520);
        tbLine->focusColumn("MPrice");
        tbLine->setFocus();
    }

private:
    GridColumns columns()
    {
        // Recalculates all three charges of the line, not only the edited one. It is called long
        // after columns() has returned and so captures just `this`, while the helpers below may
        // capture by reference because they are used up here.
        const auto reprice = [this](const DataRow &line) { repriceStoredLine(line, m_head.integer("MoneyDigit")); };
        const auto price = [&](const QString &field, const QString &caption) {
            return col(field, caption).money().editable().decimals(2).onEdited(reprice);
        };
        const auto unit = [&](const QString &field, const QStringList &units) {
            return col(field, "单位").items(units).onEdited(reprice);
        };
        const auto amount = [](const QString &field, const QString &caption) {
            return col(field, caption).money().sum("0.##");
        };
        return {
            col("LineNo", "行号"),
            col("SteelCode", "钢种编码"),
            col("SalesType", "销售类型"),
            col("Thick", "厚度").format("0.##"),
            col("Width", "宽度").format("0.##"),
            col("Length", "长度").format("0.##"),
            col("Qty", "件数").sum("0"),
            col("WtType", "计重").items(WeightTypes).onEdited([this](const DataRow &line) { shareWeightType(line); }),
            col("Weight", "重量").format("0.###").sum("0.##"),
            col("NetWeight", "净重量").format("0.###"),
            price("MPrice", "材料单价"),
            unit("MUnit", {"Kg", "件"}),
            amount("MAmt", "材料金额"),
            price("PPrice", "加工单价"),
            unit("PUnit", {"件", "Kg"}),
            amount("PAmt", "加工金额"),
            col("HotType", "热处理工艺"),
            price("HPrice", "热处理单价"),
            unit("HUnit", {"Kg", "件"}),
            amount("HAmt", "热处理金额"),
            col("OtherAmt", "其它费用").money().link().onDoubleClick([this](const DataRow &row) { editFeesOf(row); }),
            amount("LineAmt", "行金额"),
            col("Remark", "备注信息").editable()};
    }

    /// The lines keep what has been typed.
    void showContractFees()
    {
        // Makes the method repeatable: after the fee dialog the old fee rows go before the current
        // ones are appended, so none appears twice.
        FDMem.removeIf(isFeeRow);
        for (const DataRow &fee : readContractFees(m_quoId))
            FDMem.append(feeAsLine(fee) + NamedValues{{"LineNo", FeeLineNo}, {"NetWeight", fee.value("Weight")}});
    }

    /// What was weighed together is delivered together, under one weight type.
    void shareWeightType(const DataRow &edited)
    {
        // With MergeId 0 the line was weighed alone, and the change stays its own.
        if (edited.id("MergeId") == 0)
            return;
        // These are line numbers, not ids, so they are compared with LineNo. A number whose line
        // is not in the table matches nothing. No amount is recalculated, because repricing does
        // not look at WtType.
        const QStringList lineNumbers = linesWeighedWith(edited.id("MergeId"));
        for (const DataRow &line : FDMem) {
            if (lineNumbers.contains(line.text("LineNo")))
                line.set("WtType", edited.text("WtType"));
        }
    }

    void editFeesOf(const DataRow &row)
    {
        if (isFeeRow(row))
            return editContractFees();
        if (!ShowLineFees(this, row.id(), FeeKind::Quotation, FeeMode::Edit))
            return;
        // The row gets the charges as they stand in the grid, saved or not, plus the stored fees:
        // charges of 50, 20 and 0 with fees of 30 give a LineAmt of 100.
        const double fees = storeFeeTotal(row.id());
        const double charges = row.number("MAmt") + row.number("PAmt") + row.number("HAmt");
        row.set({{"OtherAmt", fees}, {"LineAmt", RoundToDigits(charges + fees, 2)}});
    }

    void editContractFees()
    {
        if (!ShowContractFees(this, m_quoId, FeeMode::Edit))
            return;
        // Stands before the rows are replaced, so that its scope covers both the removal and the
        // appending.
        const KeepPosition keep(tbLine);
        showContractFees();
    }

    void save()
    {
        // A value still being typed is not yet in FDMem and would be missing from the rows read
        // below. If it cannot be committed, nothing is saved.
        if (!tbLine->commitEdit())
            throw Abort();
        const std::vector<DataRow> lines = FDMem.rows(std::not_fn(isFeeRow));
        for (const DataRow &line : lines) {
            // A stored line can hold a type that the column does not offer, so each line is
            // checked before any is stored. The cell gets the focus first, to show the user which
            // line is meant.
            if (!WeightTypes.contains(line.text("WtType"))) {
                tbLine->focusCell(line, "WtType");
                refuseWithWarning("计重方式不正确，请选择 ...", tbLine, "提示");
            }
        }
        NamedValues head;
        // One changed field is enough to write both. If neither differs from what was read, head
        // stays empty and the contract's row is not touched.
        if (chkIsTax->isChecked() != m_head.flag("IsTax") || edtCustPo->text() != m_head.text("CustPo"))
            head = {{"IsTax", chkIsTax->isChecked()}, {"CustPo", edtCustPo->text()}};
        storeCorrectedPrices(m_quoId, head, lines);
    }

    // The order of these members matters: tbLine takes the address of FDMem, and the two fields at
    // the end start from m_head, which must have been read by then.
    const qint64 m_quoId;
    const DataRow m_head;
    MemoryTable FDMem;
    DataGrid *tbLine = add(new DataGrid("tbLine", &FDMem), "tbLine");
    Edit *edtCustPo = edit("edtCustPo", "客户PO")->initially(m_head.text("CustPo"))->maxChars(100)->chars(28);
    Check *chkIsTax = check("chkIsTax", "有表头")->initially(m_head.flag("IsTax"));
};

} // namespace

void ShowQuotationPrice(QWidget *owner, qint64 quoId, const QString &quoNumber)
{
    // Comes before the window, so the snapshot holds the prices from before the corrections. It is
    // taken even if the user then changes nothing.
    backUpPrices(quoId, quoNumber);
    TFrm_Quotation_Price(owner, quoId).showModal();
}

} // namespace quvex::sales
