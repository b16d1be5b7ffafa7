/*
 * Lets an approver correct the processing and heat-treatment prices of a contract before deciding
 * on it. Opening a contract turns to the page of its lines, and a decision turns back to the list.
 * Edited cells are repriced in memory and reach the database only through savePrices. Fee rows
 * share the grid with the contract's lines but are edited in their own dialog.
 */
#include "sales/approval/op_quotation_hot_confirm.h"

#include "admin/bills/bill_lines.h"
#include "sales/fees/fees.h"
#include "sales/lines/contract_line.h"
#include "sales/repricing/price_rules.h"

namespace quvex::sales {

namespace {

// The values are used as indexes into pages, so their order must be that of the pages.
enum Page { ListPage, LinePage };

// Both halves must have the same columns in the same order. Fees get the line number 999, which
// sorts them after the lines with lower numbers, and Id settles the order among them.
constexpr char LinesSql[] = R"(
    SELECT Id, LineNo, SteelCode, Thick, Width, Length, Qty, IsHandWt, Weight, IIF(HotProd = '打直角', 1, 0) AS IsProd,
           PPrice, PUnit, PAmt, Tolerance, Hardness, HotType, HPrice, HUnit, HAmt, LineAmt, MouldNo, ProdRemark
    FROM OP_Quotation_Line WHERE HeadId = :id
    UNION ALL
    SELECT Id, 999, ItemName, 0, 0, 0, Qty, CAST(0 AS BIT), Weight, 0, Price, Unit, Amt, '', '', '', 0, '', 0, 0, '', ''
    FROM OP_Quotation_Line2 WHERE HeadId = :id
    ORDER BY LineNo, Id)";

// A change of price or unit reprices the line at once, for the processing or the heat treatment
// alone. The hidden Id is what storePrices finds the row by.
GridColumns lineColumns()
{
    const auto number = [](const QString &field, const QString &caption) { return col(field, caption).format("0.##"); };
    const auto processing = [](const DataRow &line) { repriceHeatLine(line, Processing); };
    const auto heat = [](const DataRow &line) { repriceHeatLine(line, HeatTreatment); };
    return {col("LineNo", "行"),
            col("SteelCode", "钢种编码"),
            number("Thick", "厚度"),
            number("Width", "宽度"),
            number("Length", "长度"),
            col("Qty", "件数").format("0"),
            col("IsHandWt", "手重").check(),
            col("Weight", "重量").format("0.###"),
            col("IsProd", "打直角").check(),
            number("PPrice", "加工单价").editable().decimals(2).onEdited(processing),
            col("PUnit", "加工单位").choices({"件", "Kg"}).onEdited(processing),
            number("PAmt", "加工金额"),
            col("Tolerance", "加工公差"),
            col("Hardness", "要求硬度"),
            col("HotType", "热处理工艺"),
            number("HPrice", "热处理单价").editable().decimals(2).onEdited(heat),
            col("HUnit", "热处理单位").choices({"Kg", "件"}).onEdited(heat),
            number("HAmt", "热处理金额"),
            number("LineAmt", "行金额"),
            col("MouldNo", "模具编号"),
            col("ProdRemark", "备注"),
            col("Id").hidden()};
}

/// Once somebody has decided, the prices are those that were approved.
void storePrices(qint64 quoId, const MemoryTable &lines)
{
    SqlBatch batch;
    batch.require({"EXISTS (SELECT 1 FROM OP_Quotation_Head WHERE Id = :id AND ApproveStatus IN (:waiting))",
                   {{"id", quoId}, {"waiting", admin::state::Waiting}}},
                  "此合同已审核或已被驳回,请刷新重试...");
    // Fee rows are left out because their Id comes from OP_Quotation_Line2 and could match an
    // unrelated row of OP_Quotation_Line.
    for (const DataRow &line : lines.rows(std::not_fn(isFeeRow)))
        batch.updateRow("OP_Quotation_Line", line.id(),
                        admin::storedValues(line, {"PPrice", "PUnit", "PAmt", "HPrice", "HUnit", "HAmt", "LineAmt"}));
    batch.run();
}

} // namespace

TFrm_Quotation_Hot_Confirm::TFrm_Quotation_Hot_Confirm(QWidget *owner)
    : ContractInbox(owner, "Frm_Quotation_Hot_Confirm", "热处理审核", admin::bills::HeatContract)
{
    Declaration declaration = contractDeclaration(LinesSql, lineColumns());
    declaration.lineGridName = "tbLine";
    // Both buttons are set by their member initializers, which run after the base constructor and
    // before this body.
    declaration.lineButtons = {btnEdit, btnSave};
    start(declaration);

    lineGrid()->setEditableIf([](const DataRow &line, const QString &) { return !isFeeRow(line); });
    lineGrid()->contextMenu()->addAction(action("N1", "其它费用", [this] { editFees(); }));
    setEditingPrices(false);
}

void TFrm_Quotation_Hot_Confirm::decided(const DataRow &bill, const admin::Decision &decision)
{
    ContractInbox::decided(bill, decision);
    pages->setCurrentIndex(ListPage);
}

void TFrm_Quotation_Hot_Confirm::openBill(const DataRow &)
{
    pages->setCurrentIndex(LinePage);
}

// Editing and saving are never enabled together, and decisions are held while prices may still be
// unsaved.
void TFrm_Quotation_Hot_Confirm::setEditingPrices(bool editing)
{
    lineGrid()->setEditable(editing);
    holdDecisions(editing);
    btnSave->setEnabled(editing);
    btnEdit->setEnabled(!editing);
    if (editing) {
        lineGrid()->focusColumn("HPrice");
        lineGrid()->setFocus();
    }
}

void TFrm_Quotation_Hot_Confirm::savePrices()
{
    // A cell still being typed in must reach the table first; if it cannot, editing goes on and
    // nothing is stored.
    if (!lineGrid()->commitEdit())
        return;
    // A refused save also ends the editing, or the query that it asks for would stay out of reach.
    if (bill() && !guarded([this] { storePrices(bill().id(), lines()); }))
        reloadLines();
    setEditingPrices(false);
}

void TFrm_Quotation_Hot_Confirm::editFees()
{
    if (!bill() || !ShowContractFees(this, bill().id(), FeeMode::Edit))
        return;
    // Prices that are not saved yet stay.
    const KeepPosition keep(lineGrid());
    // The old fees go before the stored ones are appended, or they would appear twice. The query
    // reads the whole contract again, but only its fee rows are taken over.
    lines().removeIf(isFeeRow);
    const Rows stored = query(LinesSql, {{"id", bill().id()}});
    for (const DataRow &fee : stored->rows(isFeeRow))
        lines().appendCopy(fee);
}

} // namespace quvex::sales
