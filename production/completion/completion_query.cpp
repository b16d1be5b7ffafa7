/*
 * Lists what was booked at a stage, filtered by period, customer and contract number, and lets the
 * user cancel a booking or a whole contract. The filters flow through statement() into
 * completionsSql(), whose result columns feed the grid. Focusing a row decides whether the cancel
 * button is offered; the button opens a panel, and the panel's own button calls the server. Two
 * small subclasses fix the stage, and the one for finishing adds statistics.
 */
#include "production/completion/completion_query.h"

#include "production/completion/completion_store.h"
#include "shell/session/lookups.h"

#include <QStyle>

namespace quvex::production {

CompletionQuery::CompletionQuery(QWidget *owner, const QString &name, const QString &caption, Stage stage)
    : QueryWindow(owner, name, caption), m_stage(stage)
{
    // statement() reads btnCust, which is still null at this point, so the list must not be
    // queried before the lookup further down exists.
    addList("cxGridList", columns(), [this] { return statement(); }).onRowFocused([this](const DataRow &completion) {
        offerCancel(completion);
    });

    Label *sign = label("imgDelete");
    sign->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
    // The row and the tick are read at the moment of the click, not when the panel is built.
    Button *ok = okButton("Button1", "确定",
                          [this] { cancelCompletion(m_stage, focusedRow(), chkAll->isChecked()).orRefuse(); });
    pnlDelete = panel("pnlDelete", Column{Row{sign, label("lblDelete", "确定删除选择数据？请选择 ..."), Stretch{}},
                                          Row{chkAll, Stretch{}, ok, cancelButton("Button2", "取消")}});

    btnCust = lookup("btnCust", "客户编码", LookupCustomer())->onChange(requery());
    arrange({m_period, edtOrder, btnCust, queryButton()},
            {button("btnOut", "导 出(&O)", [this] { exportList("完工数据查询"); }), btnCancel, closeButton()});
}

// The names must match the columns that completionsSql() returns. BookTime is shown for finishing
// only, although the statement yields it at both stages.
GridColumns CompletionQuery::columns() const
{
    const bool cutting = m_stage == Stage::Cutting;
    GridColumns columns{col("Id", "ID"),
                        col("CustNumber", "客户编码"),
                        col("CustName", "客户名称"),
                        col("QuoNumber", "合同编号"),
                        col("LineNo", "行号"),
                        col("SteelCode", "钢种编码"),
                        col("SalesType", "销售类型"),
                        col("Size", "尺寸/规格"),
                        col("Qty", "件数").sum("0"),
                        col("Weight2", "重量").format("0.###").sum(),
                        col("WtType", "计重方式"),
                        col("LLWeight2", "理论重量").format("0.###").sum(),
                        col("DiffWeight", "差异重量").format("0.###").sum(),
                        col("IsDelivery", "是否送货"),
                        col("DeliveryNo", "送货单号"),
                        col("IsMerge", "合磅"),
                        col("MergeWeight", "合磅重量").format("0.###").blankZero(),
                        col("SizeFlag", "大小件"),
                        col("CreateBy", cutting ? "创建人" : "完工人"),
                        col("CreateTime", cutting ? "创建时间" : "完工时间")};
    if (!cutting)
        columns.push_back(col("BookTime", "下单时间"));
    columns.push_back(col("Source", "数据来源"));
    return columns;
}

// The prefixes are the aliases inside completionsSql(): C is the booking and H the contract head.
Sql CompletionQuery::statement() const
{
    return completionsSql(m_stage, Conditions()
                                       .days("C.CreateTime", m_period.first(), m_period.last())
                                       .equals("H.CustNumber", btnCust->value())
                                       .contains("C.QuoNumber", edtOrder->trimmed()));
}

// A delivery blocks cancelling at finishing only; at the saw a row with a delivery number can
// still be cancelled.
void CompletionQuery::offerCancel(const DataRow &completion)
{
    const bool delivered = m_stage == Stage::Finishing && completion.flag("IsDelivery");
    btnCancel->setEnabled(completion && !delivered && !m_cancelRefused);
}

void CompletionQuery::cancel()
{
    // Remembered, because offerCancel() would otherwise enable the button again as soon as another
    // row gets the focus.
    m_cancelRefused = !isActionAllowed(btnCancel);
    if (m_cancelRefused)
        return btnCancel->setEnabled(false);

    // The tick must not survive from an earlier use, or a single cancellation would take the whole
    // contract with it.
    chkAll->setChecked(false);
    // The cancelling is done by the panel's "确定" button; what follows here only reports it and
    // reloads the list.
    if (!ShowPanelAsDialog(pnlDelete, "删除"))
        return;
    showInfo("数据删除成功，请核对！");
    refresh();
}

TFrm_Order_Complete_Qry::TFrm_Order_Complete_Qry(QWidget *owner)
    : CompletionQuery(owner, "Frm_Order_Complete_Qry", "完工数据查询", Stage::Finishing)
{
    // CreateDate, Weight and CustAliasName are not columns of the grid, so completionsSql() has to
    // go on selecting them for this. Weight is the booked one, whereas the grid shows Weight2,
    // which for merged rows is LLWeight.
    const auto showStatistics = [this](const DataRow &) {
        analyse(shownList(), {.rows = {{"CreateDate", "完工日期"}},
                              .data = {{"Qty", "件数"}, {"Weight", "重量"}},
                              .offered = {{"CreateBy", "过磅人"},
                                          {"SalesType", "销售类型"},
                                          {"CustNumber", "客户编码"},
                                          {"CustName", "客户名称"},
                                          {"CustAliasName", "客户简称"},
                                          {"SteelCode", "钢种编码"}}});
    };
    shownList().grid->contextMenu()->addAction(action("N1", "数据统计", withFocusedRow(showStatistics)));
}

TFrm_KL_Complete_Qry::TFrm_KL_Complete_Qry(QWidget *owner)
    : CompletionQuery(owner, "Frm_KL_Complete_Qry", "开料过磅查询", Stage::Cutting)
{
}

} // namespace quvex::production
