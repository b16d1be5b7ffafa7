/*
 * Defines the three windows that book an amount over one partner's open rows: receipts, invoices
 * and supplier payments. Each constructor hands AllocationWindow a Kind with the ledger, the rules
 * and the wording, then calls arrange() with its own editors and grid columns. arguments() turns
 * the common Entry into the names and signs that the window's procedure takes. The functions at
 * the end create a window for a single call and return what showFor() reports.
 */
#include "finance/allocation/entry_windows.h"

#include "platform/core/numbers.h"
#include "shell/main/windows.h"

namespace quvex::finance {

// The base class is built before m_money exists, so the editors can only be passed on in the body,
// through arrange(). Kind holds references to the ledger and the rules, which therefore have to
// outlive the window. Of the three windows only this one sets a question.
TFrm_Account_Receipt::TFrm_Account_Receipt(QWidget *owner)
    : AllocationWindow(owner, "Frm_Account_Receipt", "应收收款确认",
                       {.ledger = amountsToReceive,
                        .rules = receiptRules,
                        .verb = "收款",
                        .due = "应收",
                        .balance = "累计欠款",
                        .badPartner = "客户信息不正确，请检查 ...",
                        .reasons = {"手续费", "财务费用", "坏账"},
                        .question = "是否确认收款？请确认 ..."})
{
    arrange(Row{m_money.date, m_money.bank, m_money.way, m_money.dueDate},
            {col("DeliveryNo", "送货单号"), col("QuoNumber", "合同编号"), col("BookDate", "记账日期"),
             numberColumn(customers).hidden(), nameColumn(customers).hidden(), piecesColumn(), weightColumn(),
             amountColumn("Amt", "金额"), col("IsTax", "有表头"), amountColumn("rcAmt", "已收金额"),
             amountColumn("nrcAmt", "待收金额")});
}

NamedValues TFrm_Account_Receipt::arguments(const Entry &entry) const
{
    // A refund travels as the difference of a receipt of nothing. IsRefund tells it from an offsetting of credits.
    const bool isRefund = entry.amount() < 0;
    // An amount of -5000 cents gives rcAmt 0, DiffAmt -50 and IsRefund true, and the entry's own
    // difference is not sent. An amount of 10000 cents with a difference of 50 gives rcAmt 100,
    // DiffAmt 0.5 and IsRefund false. An amount of 0 is not a refund, so its difference goes
    // through as it is.
    return m_money.arguments()
           + NamedValues{{"rcType", typeName()},
                         {"rcAmt", fromCents(isRefund ? 0 : entry.amount())},
                         {"DiffAmt", fromCents(isRefund ? entry.amount() : entry.difference())},
                         {"IsRefund", isRefund}};
}

TFrm_Account_Tax_Receipt::TFrm_Account_Tax_Receipt(QWidget *owner)
    : AllocationWindow(owner, "Frm_Account_Tax_Receipt", "应开发票确认",
                       {.ledger = amountsToInvoice,
                        .rules = invoiceRules,
                        .verb = "开票",
                        .due = "应开",
                        .balance = "累计发票",
                        .badPartner = "客户信息不正确，请检查 ...",
                        .reasons = {"平账", "差异"}})
{
    arrange(Row{dtpDate, Span{3, edtTaxCode}},
            {col("DeliveryNo", "送货单号"), col("QuoNumber", "合同编号"), col("BookDate", "记账日期"),
             numberColumn(customers), nameColumn(customers), piecesColumn(), weightColumn().format("0").sum("0"),
             amountColumn("Amt", "金额"), amountColumn("icAmt", "已开金额"), amountColumn("nicAmt", "待开金额")});
}

NamedValues TFrm_Account_Tax_Receipt::arguments(const Entry &entry) const
{
    // Amount and difference both keep their sign and their own field here; there is no special
    // form for a refund.
    return {{"icType", typeName()},
            {"icDate", dtpDate->date()},
            {"taxCode", edtTaxCode->text()},
            {"icAmt", fromCents(entry.amount())},
            {"DiffAmt", fromCents(entry.difference())}};
}

// The override replaces the base version, so it has to call it, or the common fields would keep
// their content. The invoice date is not touched here, only the number, which belongs to one
// invoice.
void TFrm_Account_Tax_Receipt::clearEntry()
{
    AllocationWindow::clearEntry();
    edtTaxCode->clear();
}

TFrm_Payable_Receipt::TFrm_Payable_Receipt(QWidget *owner)
    : AllocationWindow(owner, "Frm_Payable_Receipt", "应付付款确认",
                       {.ledger = amountsToPay,
                        .rules = paymentRules,
                        .verb = "付款",
                        .due = "应付",
                        .balance = "累计应付",
                        .badPartner = "供应商信息不正确，请检查 ...",
                        .reasons = {"手续费", "财务费用", "坏账"}})
{
    // The supplier ledger uses the same field names as the customer ledger: rcAmt is what has been
    // paid and nrcAmt what is still to be paid.
    arrange(Row{m_money.date, m_money.bank, m_money.way, m_money.dueDate},
            {col("BillNo", "单据编号"), col("BookDate", "记账日期"), numberColumn(suppliers), nameColumn(suppliers),
             col("BillType", "单据类型"), piecesColumn(), weightColumn().format("0").sum("0"),
             amountColumn("Amt", "金额"), col("IsTax", "有表头"), amountColumn("rcAmt", "已付金额"),
             amountColumn("nrcAmt", "待付金额")});
}

NamedValues TFrm_Payable_Receipt::arguments(const Entry &entry) const
{
    // The names match those of a receipt, but without IsRefund: an amount of -5000 cents is sent
    // as rcAmt -50, not moved into DiffAmt.
    return m_money.arguments()
           + NamedValues{{"rcType", typeName()},
                         {"rcAmt", fromCents(entry.amount())},
                         {"DiffAmt", fromCents(entry.difference())}};
}

bool ShowReceivableReceipt(qint64 customerId)
{
    // The window is a temporary that lives until showFor() has returned, so no input is carried
    // from one call to the next.
    return TFrm_Account_Receipt(mainWindow()).showFor(customerId, AllocationWindow::MonthTabs::Offered);
}

bool ShowInvoiceIssue(qint64 customerId)
{
    return TFrm_Account_Tax_Receipt(mainWindow()).showFor(customerId, AllocationWindow::MonthTabs::None);
}

bool showSupplierPayment(qint64 supplierId)
{
    return TFrm_Payable_Receipt(mainWindow()).showFor(supplierId, AllocationWindow::MonthTabs::Offered);
}

} // namespace quvex::finance
