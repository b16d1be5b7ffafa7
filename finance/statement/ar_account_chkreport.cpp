/*
 * Drives the window for customer statements as a chain of three lists: the customer at hand
 * determines the months, and the month at hand determines the ledger rows. The buttons work on the
 * focused month, which focusedStatement turns into a freshly read Statement before it is
 * rewritten, deleted or printed. After a change only the months are loaded again. A signed copy is
 * filed under the statement's number, and its file name in the month row tells whether there is
 * one.
 */
#include "finance/statement/ar_account_chkreport.h"

#include "finance/common/controls.h"
#include "finance/statement/ar_account_unchk.h"

namespace quvex::finance {

namespace {

// statementMonths puts ChkId 0 on the row that gathers what is on no statement.
bool isStatement(const DataRow &month)
{
    return month.id("ChkId") != 0;
}

// The file name is written by recordSignedCopy, so an empty one means that no copy has come back
// yet.
bool isSigned(const DataRow &month)
{
    return !month.text("FileName").isEmpty();
}

} // namespace

TFrm_Account_ChkReport::TFrm_Account_ChkReport(QWidget *owner)
    : QueryWindow(owner, "Frm_Account_ChkReport", "应收对账报表")
{
    Button *btnNew = button("btnNew", "新增(&N)", [this] { makeStatement(); })
                         ->withMenu({action("pmDelete", "删除对账单", [this] { deleteStatement(); }),
                                     action("pmRewrite", "修改对货单", [this] { rewriteStatement(); })});
    Button *btnPrint = button("btnPrint", "列 印(&P)", [this] { printStatement(); });
    m_job.designOn(btnPrint);
    // Unlike the double click on the status, this uploads even when a copy exists, and the new
    // file name then replaces the old one.
    FDMemMonth.grid->contextMenu()->addAction(action("pmUpload", "重传对账回签*", [this] {
                                                  uploadSignedCopy(FDMemMonth.row(), "重新回传");
                                              })->disabledWhenRefused());

    setContent(Column{
        bar({Row{dtpBegin, dtpEnd}, cbbCust, chkUnChk, queryButton()}, {btnNew, btnPrint, closeButton()}),
        SplitRow{Sized{370, SplitColumn{Grow{FDMemCust.grid, 54}, Grow{FDMemMonth.grid, 46}}}, Grow{m_rows.grid}}});
    runQuery();
}

// With the box ticked no range is passed, so the two month boxes have no say in which customers
// appear. The name column is hidden, but customer() needs CustName from the row.
QueryList &TFrm_Account_ChkReport::addCustomers()
{
    return addList("tbCust",
                   {numberColumn(customers).count("共0家"), aliasColumn(customers), nameColumn(customers).hidden()},
                   [this] {
                       return statementCustomers(chkUnChk->isChecked() ? std::nullopt : std::optional(months()),
                                                 cbbCust->trimmed());
                   })
        .keyedBy("CustId");
}

// Runs as the initialiser of FDMemMonth and uses FDMemCust, so FDMemCust has to be declared before
// it.
QueryList &TFrm_Account_ChkReport::addMonths()
{
    return addDetail(FDMemCust, "tbMonth",
                     {col("ChkMonth", "对账月份"), col("BillNo", "对账单号"),
                      col("ChkStatus", "当前状态").link().onDoubleClick([this](const DataRow &month) {
                          openOrUploadSignedCopy(month);
                      })},
                     [this](const DataRow &customer) { return statementMonths(customer.id("CustId"), months()); });
}

// Uses FDMemMonth and so has to be initialised after it. A month row with ChkId 0 lists the
// customer's rows that are on no statement.
QueryList &TFrm_Account_ChkReport::addRows()
{
    return addDetail(FDMemMonth, "tbList",
                     {col("DeliveryNo", "送货单号"), col("BookDate", "记账日期"), col("QuoNumber", "报价合同"),
                      piecesColumn(), weightColumn(), amountColumn("Amt", "应收金额"),
                      amountColumn("rcAmt", "已收金额"), amountColumn("nrcAmt", "未收金额"),
                      amountColumn("icAmt", "已开发票"), amountColumn("nicAmt", "未开发票"),
                      col("PaymentType", "结算方式"), col("SalesMan", "销售员"), col("ReceiveBy", "收单人"),
                      col("CreateBy", "制单人"), col("CreateTime", "记账时间")},
                     [](const DataRow &month) { return statementRows(month.id("CustId"), month.id("ChkId")); });
}

MonthRange TFrm_Account_ChkReport::months() const
{
    return {dtpBegin->date(), dtpEnd->date()};
}

Partner TFrm_Account_ChkReport::customer() const
{
    const DataRow row = FDMemCust.row();
    return {row.id("CustId"), row.text("CustNumber"), row.text("CustName"), row.text("CustAliasName")};
}

// Reads the statement from the database instead of the grid, so one that was deleted meanwhile
// ends in an error.
std::optional<Statement> TFrm_Account_ChkReport::focusedStatement(const QString &verb) const
{
    const DataRow month = FDMemMonth.row();
    if (!month)
        return {};
    // The code relies on the refusal not returning; otherwise storedStatement would be asked for
    // id 0.
    if (!isStatement(month))
        refuseWithWarning("未产生对账单，不可" + verb + "！", nullptr, "提示");
    return storedStatement(month.id("ChkId"));
}

void TFrm_Account_ChkReport::LoadStatementMonths()
{
    // The customers stay as they are: the one at hand may just have lost its last row that is on no statement.
    const KeepPosition keep(FDMemMonth.grid, "ChkId");
    FDMemMonth.data.open(statementMonths(customer().id, months()));
}

// The proposal has id 0, which makes the dialog create a statement and leaves its month open to
// choice.
void TFrm_Account_ChkReport::makeStatement()
{
    if (!FDMemCust.row())
        return;
    const auto number = MakeCustomerStatement(this, customer(), proposedStatement(customer().id));
    if (!number)
        return;
    LoadStatementMonths();
    // Has to follow the reload, which brings in the new row and, through KeepPosition, tends to
    // the old position.
    FDMemMonth.data.locate("BillNo", *number);
    showInfo("产生对账单号：" + *number);
}

void TFrm_Account_ChkReport::rewriteStatement()
{
    const auto statement = focusedStatement("修改");
    if (!statement || !MakeCustomerStatement(this, customer(), *statement))
        return;
    LoadStatementMonths();
    showInfo("对账单号【" + statement->number + "】修改成功！");
}

void TFrm_Account_ChkReport::deleteStatement()
{
    const auto statement = focusedStatement("删除");
    if (!statement || !confirm("确定要删除单号【" + statement->number + "】吗？"))
        return;
    // A refusal ends the method here, so neither the reload nor the success message follows.
    if (const ProcedureResult result = cancelStatement(statement->number); result.refused())
        refuseWithError(result.message(), nullptr, "提示");
    LoadStatementMonths();
    showInfo("对账单号【" + statement->number + "】取消成功！");
}

void TFrm_Account_ChkReport::printStatement()
{
    const auto statement = focusedStatement("列印");
    // The template is chosen before the job is filled, because the filling picks heads or lines by
    // the template's name.
    if (!statement || !m_job.choose({.customerId = customer().id}))
        return;
    fillCustomerStatement(m_job, scopeOf(customer().id, *statement));
    m_job.variables["BillNo"] = statement->number;
    // For the alias "ABC" and March 2024 the export is named "ABC_2024-03".
    m_job.preview({.exportName = customer().alias + statement->month.toString("_yyyy-MM")});
}

void TFrm_Account_ChkReport::openOrUploadSignedCopy(const DataRow &month)
{
    if (isSigned(month))
        m_signedCopies.open(month.text("FileName"));
    else
        uploadSignedCopy(month, "回传确认");
}

void TFrm_Account_ChkReport::uploadSignedCopy(const DataRow &month, const QString &caption)
{
    // The menu and the status link can both get here without a row or on the row with ChkId 0, and
    // then nothing happens.
    if (!month || !isStatement(month))
        return;
    const QString number = month.text("BillNo");
    // The callback holds number by reference, so it must not run after this method has returned.
    if (m_signedCopies.askAndUpload(this, {caption, "确认回传(&C)"}, number,
                                    [&number](const QString &fileName) { recordSignedCopy(number, fileName); }))
        LoadStatementMonths();
}

} // namespace quvex::finance
