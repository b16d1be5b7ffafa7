/*
 * Moves ledger rows to another customer and company as long as nothing has been received or
 * invoiced on them. untouchedRows() supplies the list, and change() checks the choice, prepares
 * pnlChange and shows it. moveSelectedRows() sends the delivery ids of the ticked rows to
 * Sp_Cust_Change together with the new customer and company.
 */
#include "finance/ledger/ar_change_cust.h"

#include "finance/common/controls.h"
#include "shell/session/session.h"

namespace quvex::finance {

TFrm_Change_Cust::TFrm_Change_Cust(QWidget *owner) : QueryWindow(owner, "Frm_Change_Cust", "修改客户抬头")
{
    DataGrid *grid = addList("tbList",
                             {col("OrgName", "所属公司"), col("DeliveryNo", "送货单号"), col("BookDate", "送货日期"),
                              numberColumn(customers), aliasColumn(customers), amountColumn("Amt", "金额")},
                             [this] { return untouchedRows(); })
                         .grid;
    grid->setSelection(DataGrid::Selection::CheckBoxes);
    // The footer adds up the ticked rows only, which are the ones to be moved.
    grid->sumOnlySelected();

    setDesignedSize(960, 560);
    arrange({cbbCust, cbbOrgName, queryButton()},
            {button("btnEdit", "修 改(&E)", [this] { change(); }), closeButton()});
    runQuery();
}

// At most 200 rows come back, the oldest first, so later ones may show only after narrowing by
// customer or company. rcAmt and icAmt have no column in the grid, but change() reads them from
// the row.
Sql TFrm_Change_Cust::untouchedRows() const
{
    return {
        R"(
        SELECT TOP 200 A.Id, A.OrgName, A.DeliveryId, A.DeliveryNo, A.BookDate, A.CustId, A.CustNumber, A.Amt, A.rcAmt,
               A.icAmt, C.CustAliasName
        FROM AR_Account_List A
        LEFT JOIN BS_Customer_List C ON C.Id = A.CustId
        WHERE A.rcAmt = 0 AND A.icAmt = 0 AND :filter
        ORDER BY A.BookDate, A.Id)",
        {{"filter", Conditions().equals("A.CustNumber", cbbCust->trimmed()).equals("A.OrgName", cbbOrgName->text())}}};
}

void TFrm_Change_Cust::customerChosen()
{
    // OrgName can name several companies, separated by semicolons. "A;" leaves one part and fills
    // the box with A; "A;B" leaves two, and the box keeps its content.
    const QStringList companies =
        QueryScalar("SELECT OrgName FROM BS_Customer_List WHERE CustNumber = :number", {{"number", cbbCust->trimmed()}})
            .split(';', Qt::SkipEmptyParts);
    if (companies.size() == 1)
        cbbOrgName->setText(companies.first());
    // Runs last, so that the query already filters by a company filled in above.
    runQuery();
}

void TFrm_Change_Cust::change()
{
    if (shownList().grid->selectedRows().empty())
        refuseWithWarning("未选择任何项目，请检查 ...", nullptr, "提示");
    const DataRow row = focusedRow();
    if (row.number("rcAmt") > 0)
        refuseWithWarning("已经产生收款信息，不可修改！", nullptr, "提示");
    if (row.number("icAmt") > 0)
        refuseWithWarning("已经产生开票信息，不可修改！", nullptr, "提示");

    // The look-up is repeated after the reset so that m_newCustomer and the alias follow the box.
    // Otherwise the customer of an earlier change could still be held when the panel opens.
    cbbNewCust->reset();
    chooseNewCustomer();
    cbbNewOrgName->setText(row.text("OrgName"));
    if (ShowPanelAsDialog(pnlChange, "更改抬头"))
        runQuery();
}

void TFrm_Change_Cust::chooseNewCustomer()
{
    m_newCustomer = partnerWithNumber(customers, cbbNewCust->trimmed());
    edtNewAliasName->setText(m_newCustomer.alias);
}

void TFrm_Change_Cust::moveSelectedRows()
{
    // The id is what gets sent, so a number that was typed but not found must not pass.
    if (m_newCustomer.id == 0 || cbbNewCust->isBlank())
        refuseWithWarning("请选择新的抬头！", cbbNewCust, "提示");
    if (cbbNewOrgName->isBlank())
        refuseWithWarning("请选择新的所属公司！", cbbNewOrgName, "提示");

    // The procedure takes the ids of delivery notes, not of ledger rows, as one text: notes 11, 12
    // and 15 become "11;12;15". Two ticked rows of one note would name it twice.
    QStringList noteIds;
    for (const DataRow &row : shownList().grid->selectedRows())
        noteIds << row.text("DeliveryId");
    const ProcedureResult result = callProcedure("Sp_Cust_Change", {{"OrgId", session().orgId},
                                                                    {"Ids", noteIds.join(';')},
                                                                    {"CustId", m_newCustomer.id},
                                                                    {"OrgName", cbbNewOrgName->text()}});
    if (result.refused())
        refuseWithError(result.message(), nullptr, "提示");
}

} // namespace quvex::finance
