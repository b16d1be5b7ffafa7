/*
 * Defines three windows over booked receipts, invoices and payments, each with a list of heads and
 * a list of lines. A constructor passes its SQL, date field and cancel procedure to BookingQuery,
 * then calls addLists() and finally start(), which runs the queries. The SQL texts share the
 * aliases H for the head and P for the partner, because the conditions from filter() are written
 * against them. Cancelling is left to the base, while the invoice window adds a printed sheet.
 */
#include "finance/query/booking_queries.h"

#include "finance/common/controls.h"
#include "finance/query/invoice_numbers.h"
#include "platform/core/numbers.h"
#include "shell/helpers/amounts.h"
#include "shell/helpers/controls.h"
#include "shell/session/session.h"

namespace quvex::finance {

namespace {

// A line's own amount and reason follow those of its head, and so arrive with the suffix "_1".

constexpr char receipts[] = R"(
    SELECT H.*, P.CustName, P.SalesMan
    FROM AR_Receipt_Head H
    LEFT JOIN BS_Customer_List P ON P.Id = H.CustId
    WHERE :filter
    ORDER BY H.Id)";

// Gives a row for each line and repeats the head on it. A receipt of 500 with lines of 300 and 200
// yields two rows, both with rcAmt 500, and with rcAmt_1 300 and 200. The ledger row is joined
// loosely, so a line stays listed when its ledger row is gone.
constexpr char receiptLines[] = R"(
    SELECT H.*, P.CustName, P.SalesMan, L.rcAmt, L.DiffDesc, A.DeliveryNo, A.BookDate, A.IsTax
    FROM AR_Receipt_Head H
    JOIN AR_Receipt_Line L ON L.HeadId = H.Id
    LEFT JOIN AR_Account_List A ON A.Id = L.BookId
    LEFT JOIN BS_Customer_List P ON P.Id = H.CustId
    WHERE :filter
    ORDER BY H.Id, L.Id)";

// Has one row for an invoice however many ledger rows it covers, so icAmt here is the amount of
// the whole invoice.
constexpr char invoices[] = R"(
    SELECT H.*, P.CustName
    FROM AR_Tax_Head H
    LEFT JOIN BS_Customer_List P ON P.Id = H.CustId
    WHERE :filter
    ORDER BY H.Id)";

constexpr char invoiceLines[] = R"(
    SELECT H.*, P.CustName, L.icAmt, L.DiffDesc, A.DeliveryNo
    FROM AR_Tax_Head H
    JOIN AR_Tax_Line L ON L.HeadId = H.Id
    LEFT JOIN AR_Account_List A ON A.Id = L.BookId
    LEFT JOIN BS_Customer_List P ON P.Id = H.CustId
    WHERE :filter
    ORDER BY H.Id, L.Id)";

constexpr char payments[] = R"(
    SELECT H.*, P.SupName
    FROM AP_Receipt_Head H
    LEFT JOIN BS_Supplier_List P ON P.Id = H.SupId
    WHERE :filter
    ORDER BY H.Id)";

// Payments use the same rcAmt and rcDate names as receipts, here for money paid out. The ledger
// row is found by its BillNo, where receivables have a DeliveryNo.
constexpr char paymentLines[] = R"(
    SELECT H.*, P.SupName, L.rcAmt, L.DiffDesc, A.BillNo, A.IsTax
    FROM AP_Receipt_Head H
    JOIN AP_Receipt_Line L ON L.HeadId = H.Id
    LEFT JOIN AP_Account_List A ON A.Id = L.BookId
    LEFT JOIN BS_Supplier_List P ON P.Id = H.SupId
    WHERE :filter
    ORDER BY H.Id, L.Id)";

/// `columns` between the id and what every list ends with.
GridColumns bookingColumns(GridColumns columns)
{
    // In both lists Id is that of the head, as H.* supplies it. cancelFocused() hands this id to
    // the procedure.
    columns.insert(columns.begin(), col("Id", "ID"));
    columns.insert(columns.end(),
                   {col("Remark", "备注信息"), col("CreateBy", "创建人"), col("CreateTime", "创建时间")});
    // The list was taken by value, so the caller's columns stay as they were.
    return columns;
}

} // namespace

// The date field is given without its alias; the base puts "H." before it.
TFrm_Account_Receipt_Qry::TFrm_Account_Receipt_Qry(QWidget *owner)
    : BookingQuery(owner, "Frm_Account_Receipt_Qry", "应收收款查询",
                   {.partners = customers,
                    .dateCaption = "收款日期",
                    .dateField = "rcDate",
                    .heads = receipts,
                    .lines = receiptLines,
                    .cancelProcedure = "Sp_AR_Receipt_Cancel",
                    .cancelQuestion = "确定取消当前收款？请选择 ...",
                    .cancelled = "收款取消成功，请核对！"})
{
    // The second list shows rcAmt_1 and DiffDesc_1, the line's own values. With rcAmt it would
    // repeat the receipt's total on each of its lines.
    addLists(bookingColumns({col("rcType", "款项类型"), col("rcDate", "收款日期"), amountColumn("rcAmt", "实收金额"),
                             numberColumn(customers), nameColumn(customers), col("SalesMan", "销售员"),
                             col("rcBank", "收款银行"), col("PaymentType", "收款方式"), col("ValidDate", "到期日期"),
                             amountColumn("DiffAmt", "差异金额"), col("DiffDesc", "差异原因")}),
             bookingColumns({col("rcType", "款项类型"), col("rcDate", "收款日期"), numberColumn(customers),
                             nameColumn(customers), col("DeliveryNo", "送货单号"), col("BookDate", "记账日期"),
                             col("IsTax", "有表头"), amountColumn("rcAmt_1", "金额"), col("DiffDesc_1", "差异原因"),
                             col("SalesMan", "销售员"), col("rcBank", "收款银行"), col("PaymentType", "收款方式"),
                             col("ValidDate", "到期日期")}));
    // Offers the employees who are assigned to customers, not the whole staff.
    cbbSalesMan->itemsFrom(
        itemsOf("SELECT E.EmpName FROM BS_Customer_Sales S JOIN BS_Employee_List E ON E.Id = S.EmpId", true));
    Button *btnCancel = cancelBookingButton();
    // The button is passed twice: once to be laid out and once as the control that is switched off
    // on the second tab. The salesman box goes along to stand among the filters.
    start(btnCancel, btnCancel, cbbSalesMan);
}

// Adds to the base conditions, so active heads, period and customer still apply. The salesman is
// the one on the customer's record, and a part of the name is enough. Both receipt queries join
// that record as P, so the condition fits either tab.
Conditions TFrm_Account_Receipt_Qry::filter() const
{
    return BookingQuery::filter().contains("P.SalesMan", cbbSalesMan->trimmed());
}

// Keeps the base filter(), since the invoice queries do not select a salesman.
TFrm_Account_Tax_Qry::TFrm_Account_Tax_Qry(QWidget *owner)
    : BookingQuery(owner, "Frm_Account_Tax_Qry", "应收开票查询",
                   {.partners = customers,
                    .dateCaption = "开票日期",
                    .dateField = "icDate",
                    .heads = invoices,
                    .lines = invoiceLines,
                    .cancelProcedure = "Sp_AR_Tax_Cancel",
                    .cancelQuestion = "确定取消当前开票？请选择 ...",
                    .cancelled = "开票取消成功，请核对！"})
{
    // TaxCode stands in both lists, so a delivery note can be traced to its invoice from the line
    // list.
    addLists(bookingColumns({col("icType", "发票类型"), col("icDate", "开票日期"), amountColumn("icAmt", "开票金额"),
                             col("TaxCode", "发票编号"), numberColumn(customers), nameColumn(customers),
                             amountColumn("DiffAmt", "差异金额"), col("DiffDesc", "差异原因")}),
             bookingColumns({col("icType", "发票类型"), col("icDate", "开票日期"), col("TaxCode", "发票编号"),
                             numberColumn(customers), nameColumn(customers), col("DiffDesc_1", "差异原因"),
                             amountColumn("icAmt_1", "金额"), col("DeliveryNo", "送货单号")}));
    Action *pmCancel = action("pmCancel", "取消发票登记*", [this] { cancelFocused(); })->disabledWhenRefused();
    Action *pmPrint = action("pmPrint", "打印发票回签单", [this] { printAcknowledgement(); });
    Button *btnOperate = button("btnOperate", "操作(&M)")->withMenu({pmCancel, pmPrint});
    m_job.designOn(btnOperate);
    // Here the cancel control is the menu entry and not the button. The second tab therefore
    // switches off cancelling alone, and the sheet can be printed from either tab.
    start(btnOperate, pmCancel);
}

void TFrm_Account_Tax_Qry::printAcknowledgement()
{
    // A row of either tab holds the whole head of its invoice.
    const DataRow invoice = focusedRow();
    // Nothing is focused when the list is empty, and then there is nothing to print.
    if (!invoice)
        return;
    // Assigning the whole set drops the values of the sheet printed before. icAmt is the invoice's
    // total on both tabs, as a line's share is named icAmt_1. With an icAmt of 1234.5, Amt is
    // written with two decimals as 1234.50.
    m_job.variables = {{"OrgName", session().orgCName},
                       {"CustName", invoice.text("CustName")},
                       {"TaxCode", invoice.text("TaxCode")},
                       {"Amt", fixedText(invoice.number("icAmt"), 2)},
                       {"BigAmt", AmountInChinese(invoice.number("icAmt"))},
                       {"icDate", invoice.date("icDate").toString(Qt::ISODate)},
                       {"TaxCount", invoiceCount(invoice.text("TaxCode"))},
                       {"PrintBy", session().empName}};
    // The sheet is filled from the variables alone and counts as one line, whatever number of
    // ledger rows the invoice has.
    m_job.print({.customerId = invoice.id("CustId"), .lineCount = 1, .pick = TemplateChoice::Pick::First});
}

// Works on suppliers and the AP tables with no filter of its own.
TFrm_Payable_Receipt_Qry::TFrm_Payable_Receipt_Qry(QWidget *owner)
    : BookingQuery(owner, "Frm_Payable_Receipt_Qry", "应付付款查询",
                   {.partners = suppliers,
                    .dateCaption = "付款日期",
                    .dateField = "rcDate",
                    .heads = payments,
                    .lines = paymentLines,
                    .cancelProcedure = "Sp_AP_Receipt_Cancel",
                    .cancelQuestion = "确定取消当前收款？请选择 ...",
                    .cancelled = "收款取消成功，请核对！"})
{
    // Heads show the total paid as rcAmt and lines their share as rcAmt_1, along with the BillNo
    // of the payable that it settles.
    addLists(bookingColumns({col("rcType", "款项类型"), col("rcDate", "付款日期"), amountColumn("rcAmt", "实付金额"),
                             numberColumn(suppliers), nameColumn(suppliers), col("rcBank", "付款银行"),
                             col("PaymentType", "付款方式"), col("ValidDate", "到期日期"),
                             amountColumn("DiffAmt", "差异金额"), col("DiffDesc", "差异原因")}),
             bookingColumns({col("rcType", "款项类型"), col("rcDate", "付款日期"), numberColumn(suppliers),
                             nameColumn(suppliers), col("rcBank", "付款银行"), col("PaymentType", "付款方式"),
                             col("DiffDesc_1", "差异原因"), col("ValidDate", "到期日期"),
                             amountColumn("rcAmt_1", "付款金额"), col("IsTax", "有表头"), col("BillNo", "单据编号")}));
    Button *btnCancel = cancelBookingButton();
    // Without a third argument no further filter is laid out.
    start(btnCancel, btnCancel);
}

} // namespace quvex::finance
