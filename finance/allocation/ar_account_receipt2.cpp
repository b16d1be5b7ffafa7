/*
 * Books ticked delivery notes as received in full, for many customers at once. submit() hands the
 * ticked rows over to AR_Receipt_Temp, keeps the returned key in m_guid, fills the summary from
 * that table and shows pnlReceipt as a dialog. The panel's OK button runs book(), which passes the
 * same key to the procedure. So the hand-over has to come first: both the summary and the booking
 * find their rows by m_guid.
 */
#include "finance/allocation/ar_account_receipt2.h"

#include "shell/session/session.h"

namespace quvex::finance {

namespace {

// The share of a row is its whole open amount: a row with nrcAmt 120.50 goes over with rcAmt
// 120.50. nrcAmt itself goes along as the list last read it, and BookId is the id of the ledger
// row.
QString handOverInFull(const std::vector<DataRow> &rows)
{
    std::vector<NamedValues> shares;
    for (const DataRow &row : rows)
        shares.push_back(row.values({"CustId", "nrcAmt"})
                         + NamedValues{{"BookId", row.id()}, {"rcAmt", row.value("nrcAmt")}});
    return handOver("AR_Receipt_Temp", shares);
}

// Reads the rows as handed over, not the grid, so the user confirms what book() will refer to. Two
// rows of 100 and 50 for one customer give one line with iCount 2 and Amt 150. The left join keeps
// a customer who is missing from BS_Customer_List, with an empty number and name.
Sql summaryOf(const QString &guid)
{
    return {R"(
        SELECT T.CustId, C.CustNumber, C.CustName, COUNT(*) AS iCount, SUM(T.rcAmt) AS Amt
        FROM AR_Receipt_Temp T
        LEFT JOIN BS_Customer_List C ON C.Id = T.CustId
        WHERE T.Guid = :guid
        GROUP BY T.CustId, C.CustNumber, C.CustName
        ORDER BY C.CustNumber)",
            {{"guid", guid}}};
}

} // namespace

TFrm_Account_Receipt2::TFrm_Account_Receipt2(QWidget *owner)
    : QueryWindow(owner, "Frm_Account_Receipt2", "按日期收款确认")
{
    // The query is given as a function, so the period and the customer box are read when it runs,
    // not when the list is built.
    addList("tbList",
            {col("BookDate", "记账日期"), col("DeliveryNo", "送货单号"), col("QuoNumber", "合同编号"),
             numberColumn(customers), aliasColumn(customers), nameColumn(customers).hidden(), col("IsTax", "有表头"),
             piecesColumn(), weightColumn(), amountColumn("Amt", "应收金额"), amountColumn("rcAmt", "已收金额"),
             amountColumn("nrcAmt", "未收金额"), col("OrgName", "所属公司")},
            [this] { return openNotes(); })
        .grid->setSelection(DataGrid::Selection::CheckBoxes);

    auto *tbSummary = add(new DataGrid("tbSummary", &dsSummary,
                                       {numberColumn(customers), nameColumn(customers), col("iCount", "单数").sum(),
                                        amountColumn("Amt", "金额")}),
                          "tbSummary");
    pnlReceipt =
        panel("pnlReceipt", Column{Group{"收款信息",
                                         {FieldGrid{Row{m_money.bank->chars(28), m_money.date, m_money.way},
                                                    Row{Span{2, edtDraftNo}, m_money.dueDate}, Row{edtRemark}}}},
                                   tbSummary,
                                   Row{Stretch{}, okButton("btnOK", "确 定(&D)", [this] { book(); }),
                                       cancelButton("btnBack", "返 回(&B)")}});

    arrange({m_period, cbbCust, queryButton()},
            {button("btnSubmit", "提 交(&S)", [this] { submit(); }),
             button("btnExport", "导 出(&O)", [this] { exportList("应收款明细表"); }), closeButton()});
    runQuery();
}

// The test is <> 0 and not > 0, so rows with a negative open amount are listed too and lower the
// sum when ticked.
Sql TFrm_Account_Receipt2::openNotes() const
{
    return {R"(
        SELECT A.Id, A.DeliveryId, A.DeliveryNo, A.QuoNumber, A.BookDate, A.CustId, A.Qty, A.Weight, A.Amt, A.IsTax,
               A.OrgName, A.rcAmt, A.nrcAmt, C.CustNumber, C.CustAliasName, C.CustName
        FROM AR_Account_List A
        LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE A.nrcAmt <> 0 AND A.DeliveryNo LIKE 'D%' AND :filter
        ORDER BY A.BookDate, A.DeliveryNo)",
            {{"filter", Conditions()
                            .days("A.BookDate", m_period.first(), m_period.last())
                            .equals("C.CustNumber", cbbCust->trimmed())}}};
}

void TFrm_Account_Receipt2::submit()
{
    const std::vector<DataRow> selected = shownList().grid->selectedRows();
    if (selected.empty())
        refuseWithWarning("未勾选任何项目，请检查 ...", nullptr, "提示");

    // m_guid has to be set before the dialog opens, because book() reads it from there. The draft
    // number and the remark are emptied for each booking, while the fields of m_money are left as
    // they were.
    m_guid = handOverInFull(selected);
    dsSummary.open(summaryOf(m_guid));
    edtDraftNo->clear();
    edtRemark->clear();
    if (!ShowPanelAsDialog(pnlReceipt, "收款确认"))
        return;
    runQuery();
    showInfo("收款登记成功。");
}

void TFrm_Account_Receipt2::book()
{
    // A receipt has no column for the number of a draft, so its remark keeps it.
    const QString draft = edtDraftNo->isBlank() ? QString() : "汇票号码：" + edtDraftNo->trimmed();
    // No amount is passed, only the key of the rows handed over. Draft 123 with the remark "abc"
    // gives "汇票号码：123 abc"; without a draft, trimmed() takes away the leading space.
    const ProcedureResult result =
        callProcedure("Sp_AR_Receipt2", m_money.arguments()
                                            + byMe({{"OrgId", session().orgId},
                                                    {"Guid", m_guid},
                                                    {"Remark", (draft + " " + edtRemark->text()).trimmed()}}));
    if (result.refused())
        refuseWithError(result.message());
}

} // namespace quvex::finance
