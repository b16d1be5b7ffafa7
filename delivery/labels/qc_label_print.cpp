/*
 * Lists completions and prints shipping labels for the ticked ones. The reprint box drives the
 * whole path: it selects the list, decides how many pieces a row stands for, and keeps a reprint
 * from being counted. Printing first checks the ticked rows, then builds either one bundle label
 * or single labels, and records the pieces only in the callback that follows the print. A second
 * path adds a contract by switching its labels on, after which its completions can be listed.
 */
#include "delivery/labels/qc_label_print.h"

#include "delivery/labels/label_store.h"
#include "sales/lines/weights.h"

namespace quvex::delivery {

TFrm_Label_Print::TFrm_Label_Print(QWidget *owner) : QueryWindow(owner, "Frm_Label_Print", "出货标签")
{
    DataGrid *grid =
        addList("cxGridList",
                {col("QuoNumber", "订单编号"), col("LineNo", "行号"), col("CustNumber", "客户编码"),
                 col("CustAliasName", "客户简称"), col("SalesType", "销售类型"), col("SteelCode", "钢种编码"),
                 col("Size", "尺寸"), col("MouldNo", "模具编号"), col("OQty", "订单件数"),
                 col("Qty", "完工件数").sum("0"), col("LabelCount", "已印件数").sum("0"),
                 col("UnQty", "未印件数").sum("0"), col("PieceWeight", "单重").format("0.00"),
                 col("CreateTime", "完工时间"), col("DeliveryNo", "送货单号"), col("LabelPrintBy", "列印人"),
                 col("LabelPrintTime", "列印时间"), col("Source", "数据来源")},
                [this] { return statement(); })
            .grid;
    grid->setSelection(DataGrid::Selection::CheckBoxes);
    grid->contextMenu()->addAction(
        action("N1", "清除本行打印记录", withFocusedRow([this](const DataRow &row) { clearRecord(row); })));

    cbbOrder2->itemsFrom([this] { return QStringList{""} + unlabelledContracts(cbbOrder2->trimmed()); });
    // A blank or unlisted text empties the list, so that the next opening asks for numbers
    // containing the new text. A listed number is left alone, as it has just been picked, and an
    // already empty list needs nothing.
    cbbOrder2->onChange([this] {
        if (cbbOrder2->count() == 0 || (cbbOrder2->isListed() && !cbbOrder2->isBlank()))
            return;
        // An empty list is read again when it opens, and then for the new text.
        const int cursor = cbbOrder2->lineEdit()->cursorPosition();
        cbbOrder2->setItems({});
        // Put back so that typing goes on where it was, not at a place chosen by the change of
        // items.
        cbbOrder2->lineEdit()->setCursorPosition(cursor);
    });

    Button *btnPrint = button("btnPrint", "列 印(&P)", [this] { printLabels(); });
    m_job.designOn(btnPrint);
    arrange({m_completed, edtOrder, chkReprint, queryButton()},
            {chkSingle, btnPrint, button("Button1", "新 增(&N)", [this] { addContract(); }), closeButton()});
}

Sql TFrm_Label_Print::statement() const
{
    return labelledCompletionsSql(chkReprint->isChecked(),
                                  Conditions()
                                      .days("C.CreateTime", m_completed.first(), m_completed.last())
                                      .contains("C.QuoNumber", edtOrder->trimmed()));
}

/// Refuses rows that cannot be printed together.
std::vector<DataRow> TFrm_Label_Print::tickedRows() const
{
    // Returns at least one row, all of one customer: printLabels() takes the first row for the
    // customer of the print job, and for the bundle.
    const std::vector<DataRow> rows = shownList().grid->selectedRows();
    if (rows.empty())
        refuseWithWarning("未勾选任何项目，请检查 ...", nullptr, "提示");
    // Several rows print as single pieces only, because a bundle is counted out of one completion.
    if (rows.size() > 1 && !chkSingle->isChecked())
        refuseWithWarning("多选模式，请勾选单件！", chkSingle, "提示");
    for (const DataRow &row : rows) {
        if (row.text("CustNumber") != rows.front().text("CustNumber"))
            refuseWithWarning("不能多个客户合并列印！");
    }
    return rows;
}

int TFrm_Label_Print::piecesToLabel(const DataRow &completion) const
{
    // A reprint repeats the pieces already labelled, a first print takes those still open. Of 10
    // pieces with 4 labelled, that is 4 or 6.
    return completion.integer(chkReprint->isChecked() ? "LabelCount" : "UnQty");
}

void TFrm_Label_Print::printLabels()
{
    const std::vector<DataRow> rows = tickedRows();
    const DataRow &first = rows.front();

    production::ShippingLabels labels;
    std::optional<int> bundled;
    // Without the single-piece box there is just one row here. If it has only one piece left,
    // there is nothing to bundle, and it prints as a single label without asking.
    if (!chkSingle->isChecked() && piecesToLabel(first) > 1) {
        bundled = askForPieces(piecesToLabel(first));
        if (!bundled)
            return;
        // Bundles of one completion follow each other, so that their labels add up to what was weighed.
        const double weight = sales::partWeight(first.number("Weight"), first.integer("Qty"), *bundled,
                                                chkReprint->isChecked() ? 0 : first.integer("LabelCount"), 2);
        labels.addBundle(first, *bundled, weight, first.dateTime("CreateTime"));
    } else {
        // Here bundled stays empty, which makes recordLabels() count all pieces of every row as
        // labelled. That fits, because each row prints all it has open.
        for (const DataRow &row : rows)
            labels.addSingles(row, piecesToLabel(row), row.dateTime("CreateTime"));
    }

    // Ids and bundle size are copied into the callback, which thus does not depend on the rows of
    // the grid; refresh() replaces those. A reprint changes no count.
    const auto record = [this, ids = idsOf(rows), bundled] {
        if (!chkReprint->isChecked())
            recordLabels(ids, bundled);
        refresh();
    };
    labels.handTo(m_job);
    m_job.print({.customerId = first.id("CustId")}, {.exportName = caption(), .afterPrint = record});
}

std::optional<int> TFrm_Label_Print::askForPieces(int most)
{
    // The limit is the number of pieces the row stands for, so a bundle cannot exceed what is
    // open, or on a reprint what was labelled.
    edtQty->setMaximum(most);
    edtQty->setValue(1);
    edtQty->selectAll();
    return ShowPanelAsDialog(pnlQty, "件数") ? std::optional(edtQty->integer()) : std::nullopt;
}

void TFrm_Label_Print::clearRecord(const DataRow &completion)
{
    if (!confirm("是否清除本行打印记录？", "提示", Answer::Cancel))
        return;
    clearLabelRecord(completion.id());
    refresh();
}

void TFrm_Label_Print::addContract()
{
    // Text and items of the last use are dropped, so the list is read afresh, without contracts
    // switched on since.
    cbbOrder2->setText({});
    cbbOrder2->setItems({});
    if (ShowPanelAsDialog(pnlNew, "新增"))
        runQuery();
}

void TFrm_Label_Print::acceptContract()
{
    if (cbbOrder2->isBlank())
        refuseWithWarning("订单编号不能为空，请检查 ...", cbbOrder2, "提示");
    // The number may be typed freely and need not come from the list, so it is looked up again.
    // This also admits contracts older than the list offers.
    const DataRow contract = findContract(cbbOrder2->trimmed());
    if (!contract)
        refuseWithWarning("订单编号不存在，请检查 ...", cbbOrder2, "提示");
    if (contract.flag("IsLabel"))
        refuseWithWarning("无需重复新增 ...", cbbOrder2, "提示");
    switchLabelsOn(contract.id());
}

} // namespace quvex::delivery
