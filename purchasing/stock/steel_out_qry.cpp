/*
 * Lists order issues and steel issues on two pages, beside a tree of all pieces that share the
 * shown issue's IVId. readIssues reads both lists with the same filter and then opens one tree;
 * afterwards a moved focus or a changed page reaches the tree through follow. To cancel an issue
 * the user confirms and enters a reason in a panel, whose button sends the request, and then
 * everything is read again.
 */
#include "purchasing/stock/steel_out_qry.h"

#include "shell/helpers/exports.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace quvex::purchasing {

namespace {

GridColumns orderIssueColumns()
{
    return {col("OrderNo", "订单编号"),       col("LineNo", "行号"),     col("SteelCode", "钢种"),
            col("Size", "规格/尺寸"),         col("Qty", "件数"),        col("Weight", "重量").format("0.###"),
            col("CustAliasName", "客户简称"), col("CreateBy", "出库人"), col("CreateTime", "出库日期").date(),
            col("CustNumber", "客户编码")};
}

GridColumns steelIssueColumns()
{
    return {col("IVNumber", "材料编号"),
            col("SteelCode", "钢种"),
            col("Size", "规格/尺寸"),
            col("Qty", "件数").sum(),
            col("Weight", "重量").format("0.###").sum(),
            col("Store", "仓位"),
            col("UpdateBy", "操作人"),
            col("UpdateTime", "操作日期").date()};
}

GridColumns familyColumns()
{
    return {col("Content", "材料/订单"),
            col("SteelCode", "钢种"),
            col("Size", "规格/尺寸"),
            col("Qty", "件数"),
            col("Weight", "重量").format("0.###"),
            col("Stove", "炉号"),
            col("Store", "仓位"),
            col("Production", "产地"),
            col("MakeBy", "操作人"),
            col("MakeTime", "操作时间")};
}

} // namespace

// The queries are lambdas because the filter fields are declared after the lists and do not exist
// yet here, so nothing may run them before the constructor's body. dsTree is declared before
// m_tree, which takes its address.
TFrm_Steel_Out_Qry::TFrm_Steel_Out_Qry(QWidget *owner)
    : QueryWindow(owner, "Frm_Steel_Out_Qry", "钢材出库追溯"),
      m_orderIssues(&addList("tbOrder", orderIssueColumns(), [this] { return orderIssues(filter()); })),
      m_steelIssues(&addList("tbSteel", steelIssueColumns(), [this] { return steelIssues(filter()); })),
      m_tree(add(new DataTree("tlPieces", &dsTree, familyColumns()), "tlPieces"))
{
    const auto followFocus = [this](const DataRow &issue) { follow(issue); };
    m_orderIssues->titled("订单出库信息").onRowFocused(followFocus);
    m_steelIssues->titled("钢材出库信息").onRowFocused(followFocus);
    m_steelIssues->grid->contextMenu()->addAction(
        action("muExport", "导出XLS", [this] { ExportGridToXlsx(m_steelIssues->grid, "钢材出库信息"); }));

    // The cancellation runs while the panel is open, and orRefuse turns a failed result of the
    // procedure into a refusal.
    Button *btnConfirm =
        okButton("btnConfirm", "确认出库", [this] { cancelIssue(focusedRow().id(), edtReason->trimmed()).orRefuse(); });
    pnlCancel = panel("pnlCancel",
                      Column{FieldGrid{edtReason}, Row{Stretch{}, btnConfirm, cancelButton("btnBack", "返 回(&B)")}});

    const Handler read = [this] { readIssues(); };
    Button *btnCancel = button("btnCancel", "取消出库(&C)*", [this] { confirmCancellation(); })->disabledWhenRefused();
    setContent(
        Column{bar({m_issued, edtIVNumber, edtOrderNo, queryButton()->onClick(read)}, {btnCancel, closeButton()}),
               Grow{SplitRow{Grow{lists()}, Grow{m_tree}}}});
    for (Edit *number : {edtIVNumber, edtOrderNo}) {
        number->clearHandlers(); // the bar's Enter reads only the list in front
        number->onEnter(read);
    }
    on(pages(), &QTabWidget::currentChanged, [this] { follow(focusedRow()); });
}

IssueFilter TFrm_Steel_Out_Qry::filter() const
{
    return {m_issued.first(), m_issued.last(), edtIVNumber->trimmed(), edtOrderNo->trimmed()};
}

void TFrm_Steel_Out_Qry::readIssues()
{
    // While the lists load, their focus handlers must not open a tree for each row they pass. The
    // rollback restores IsOpend on every way out, also when a query throws.
    const QScopedValueRollback reading(IsOpend, false);
    runQuery();
    // The order issue is preferred, and the steel issue's family is shown only when there is no
    // order issue. The tree is opened directly, since follow does nothing while IsOpend is false.
    const DataRow cut = upToDate(*m_orderIssues).row(), issued = upToDate(*m_steelIssues).row();
    ShowPieceTree((cut ? cut : issued).id("IVId"));
}

void TFrm_Steel_Out_Qry::follow(const DataRow &issue)
{
    if (IsOpend && issue)
        ShowPieceTree(issue.id("IVId"));
}

void TFrm_Steel_Out_Qry::ShowPieceTree(qint64 ivId)
{
    dsTree.open(pieceFamily(ivId));
    m_tree->expandAll();
}

void TFrm_Steel_Out_Qry::confirmCancellation()
{
    if (!focusedRow() || !confirm("确定取消本次出库吗？请选择 ..."))
        return;
    // Without this the panel would open with the reason entered for the previous cancellation.
    edtReason->reset();
    if (ShowPanelAsDialog(pnlCancel, "取消原因"))
        readIssues();
}

} // namespace quvex::purchasing
