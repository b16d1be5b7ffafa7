/*
 * Lists approved contracts by whether the signed copy has come back, and takes in its scan. The
 * two radio buttons decide the date column, the filter and the caption of the date range. After an
 * upload markReturned() writes who, when and which file in one statement, and the refresh moves a
 * newly returned contract out of the open list.
 */
#include "sales/returns/op_quotation_return.h"

#include "admin/bills/bill_state.h"
#include "sales/dialogs/op_quotation_detail.h"
#include "shell/helpers/dates.h"

namespace quvex::sales {

namespace {

constexpr int DaysToReplaceAScan = 30;

bool isReturned(const DataRow &contract)
{
    return !contract.text("ReturnBy").isEmpty();
}

void markReturned(qint64 quoId, const QString &fileName)
{
    // A repeated return overwrites all three values, so the 30 days for replacing a scan start
    // again from the latest one. The time comes from the database server's clock, not from this
    // computer's.
    execute(
        "UPDATE OP_Quotation_Head SET ReturnBy = :myEmpName, ReturnTime = GETDATE(), FileName = :file WHERE Id = :id",
        {{"file", fileName}, {"id", quoId}});
}

} // namespace

TFrm_Quotation_Return::TFrm_Quotation_Return(QWidget *owner)
    : QueryWindow(owner, "Frm_Quotation_Return", "合同回签确认")
{
    addList("cxGrid1DBTableView1",
            {col("Id", "ID"), col("QuoNumber", "合同编号"), col("CustNumber", "客户编码"), col("CustName", "客户名称"),
             col("CustLevel", "级别"), col("SalesMan", "销售员"), col("DeliveryDate", "交货日期"),
             col("IsTax", "有表头"), col("Amt", "合同金额").money(),
             col("ReturnBy", "回签人").link().onDoubleClick([this](const DataRow &row) { openScan(row); }),
             col("ReturnTime", "回签时间"), col("CreateBy", "创建人"), col("CreateTime", "创建时间")},
            [this] { return statement(); });

    Button *btnDetails = button("btnDetails", "合同详情",
                                withFocusedRow([this](const DataRow &row) { ShowQuotationDetail(this, row.id()); }));
    Button *btnReturn =
        button("btnReturn", "回签确认(&R)", withFocusedRow([this](const DataRow &row) { takeReturn(row); }));
    arrange({m_dates, Row{rbOpen, rbReturned}, queryButton()}, {btnDetails, btnReturn, closeButton()});
    runQuery();
}

Sql TFrm_Quotation_Return::statement() const
{
    // Read once, so that the date column and the filter agree. Open contracts go by CreateTime,
    // since a ReturnTime is only written with the return.
    const bool returned = rbReturned->isChecked();
    return {R"(
        SELECT A.*, (SELECT SUM(LineAmt) FROM OP_Quotation_Line WHERE HeadId = A.Id) AS Amt
        FROM OP_Quotation_Head A
        WHERE :filter
        ORDER BY A.Id)",
            {{"filter", Conditions("A.ApproveStatus = :approved", {{"approved", admin::state::Approved}})
                            .days(returned ? "A.ReturnTime" : "A.CreateTime", m_dates.first(), m_dates.last())
                            .add(returned ? "A.ReturnBy <> ''" : "ISNULL(A.ReturnBy, '') = ''")}}};
}

void TFrm_Quotation_Return::switchList()
{
    // The caption has to name the date that statement() filters on, which changes with the list.
    m_dates.begin->setCaption(rbReturned->isChecked() ? "回签日期" : "报价日期");
    runQuery();
}

void TFrm_Quotation_Return::takeReturn(const DataRow &contract)
{
    // The age counts only for a contract already returned; a first return is accepted however old
    // the contract is. A scan from 30 days ago can still be replaced, one from 31 days ago cannot.
    if (isReturned(contract) && wholeDaysBeforeToday(contract.dateTime("ReturnTime")) > DaysToReplaceAScan)
        refuseWithWarning("超过30天，不可重复回签！", nullptr, "提示");
    // The contract is marked in the callback, which gets the name of the uploaded file. The list
    // is read again only if the whole step reports success.
    if (m_scans.askAndUpload(this, {"回签确认", "确认回签(&C)"}, contract.text("QuoNumber"),
                             [id = contract.id()](const QString &fileName) { markReturned(id, fileName); }))
        refresh();
}

void TFrm_Quotation_Return::openScan(const DataRow &contract) const
{
    // The link column is there in both lists; for a contract not yet returned a double click does
    // nothing.
    if (isReturned(contract))
        m_scans.open(contract.text("FileName"));
}

} // namespace quvex::sales
