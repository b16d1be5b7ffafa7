/*
 * Lists approved contracts by approval date and customer, and lets the user print them, change
 * their delivery date or split them. Printing goes through ContractPrint, whose callback stamps
 * the contract. As statement() filters on PrintBy, the refresh after a stamp takes the contract
 * out of the list of those still to be printed.
 */
#include "sales/print/op_quotation_print.h"

#include "sales/dialogs/op_quotation_detail.h"
#include "sales/dialogs/op_quotation_split.h"
#include "shell/helpers/dates.h"
#include "shell/session/lookups.h"

namespace quvex::sales {

namespace {

/// For so many days after its approval a contract may still be split, or get another delivery date.
constexpr int DaysOpenToChange = 3;

} // namespace

TFrm_Quotation_Print::TFrm_Quotation_Print(QWidget *owner)
    : QueryWindow(owner, "Frm_Quotation_Print", "销售合同列印"),
      edtCustNumber(lookup("edtCustNumber", "客户编码", LookupCustomer()))
{
    QueryList &list = addList("cxGrid1DBTableView1",
                              {col("Id", "ID"), col("QuoNumber", "合同编号"), col("CustNumber", "客户编码"),
                               col("CustName", "客户名称"), col("PaymentType", "结算方式"), col("CustPo", "客户PO"),
                               col("SalesMan", "销售员"), col("DeliveryDate", "交货期"), col("Amt", "金额").money(),
                               col("BookBy", "下单人"), col("CreateBy", "创建人"), col("CreateTime", "创建时间"),
                               col("ApproveBy", "审核人"), col("ApproveTime", "审核时间")},
                              [this] { return statement(); });
    list.grid->onDoubleClick([this](const DataRow &contract) { print(contract); });

    Action *N5 = action("N5", "修改交货期", withFocusedRow([this](const DataRow &row) { changeDeliveryDate(row); }));
    Action *N2 = action("N2", "拆分销售合同", withFocusedRow([this](const DataRow &row) { split(row); }));
    list.grid->contextMenu()->addActions({N5, N2});
    // Runs for each newly focused row. The test for a row comes first, so without one both actions
    // are off and no date is read. A contract approved three whole days ago can still be changed,
    // one approved four days ago cannot.
    list.onRowFocused([N5, N2](const DataRow &contract) {
        enableAll({N5, N2}, contract && wholeDaysBeforeToday(contract.dateTime("ApproveTime")) <= DaysOpenToChange);
    });

    Button *btnDetails = button("btnDetails", "详 情(&E)",
                                withFocusedRow([this](const DataRow &row) { ShowQuotationDetail(this, row.id()); }));
    Button *btnPrint = button("btnPrint", "列 印(&G)", withFocusedRow([this](const DataRow &row) { print(row); }));
    m_print.designOn(btnPrint);
    arrange({Row{dtpStart, dtpEnd}, edtCustNumber, chkReprint, queryButton()}, {btnDetails, btnPrint, closeButton()});
    runQuery();
}

Sql TFrm_Quotation_Print::statement() const
{
    // A contract without rows in OP_Quotation_Line2 has a NULL sum there, and NULL plus the line
    // total would be NULL; ISNULL keeps the line total.
    return {R"(
        SELECT A.*,
               (SELECT SUM(LineAmt) FROM OP_Quotation_Line WHERE HeadId = A.Id)
               + (SELECT ISNULL(SUM(Amt), 0) FROM OP_Quotation_Line2 WHERE HeadId = A.Id) AS Amt
        FROM OP_Quotation_Head A
        WHERE :filter
        ORDER BY A.QuoNumber DESC)",
            {{"filter", Conditions("A.ApproveStatus IN ('已审核', '已确认')")
                            .days("A.ApproveTime", dtpStart->date(), dtpEnd->date())
                            .equals("A.CustNumber", edtCustNumber->text())
                            .add(chkReprint->isChecked() ? "A.PrintBy <> ''" : "ISNULL(A.PrintBy, '') = ''")}}};
}

void TFrm_Quotation_Print::print(const DataRow &contract)
{
    // The callback runs later, from the open preview, and its refresh reloads the list. It
    // therefore holds the id by value and not the row.
    const qint64 id = contract.id();
    m_print.preview(id, [this, id] {
        // A reprint leaves the stamp of the earlier print alone and needs no refresh. If the stamp
        // cannot be stored, the contract stays listed as unprinted.
        if (!chkReprint->isChecked() && ExecSqlOrShowError(updateSql("OP_Quotation_Head", stamped("Print"), byId(id))))
            refresh();
    });
}

void TFrm_Quotation_Print::changeDeliveryDate(const DataRow &contract)
{
    // One panel serves all contracts, so its editor gets this contract's date before each showing.
    // Cancelling leaves the stored date as it was.
    dtpPlan->setDate(contract.date("DeliveryDate"));
    if (ShowPanelAsDialog(pnlDlgDate, "修改交货日期")
        && ExecSqlOrShowError(updateSql("OP_Quotation_Head", {{"DeliveryDate", dtpPlan->date()}}, byId(contract.id()))))
        refresh();
}

void TFrm_Quotation_Print::split(const DataRow &contract)
{
    const QString number = ShowQuotationSplit(this, contract.id());
    if (number.isEmpty())
        return;
    showInfo("新的合同编号为【" + number + "】。");
    refresh();
    // Must follow the refresh, because the new contract is not among the rows loaded before the
    // split.
    shownList().data.locate("QuoNumber", number);
}

} // namespace quvex::sales
