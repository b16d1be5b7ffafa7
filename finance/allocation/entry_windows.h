#pragma once

#include "finance/allocation/allocation_window.h"
#include "finance/common/controls.h"

namespace quvex::finance {

/// Money received from a customer.
class TFrm_Account_Receipt : public AllocationWindow
{
public:
    explicit TFrm_Account_Receipt(QWidget *owner);

private:
    NamedValues arguments(const Entry &entry) const override;

    const MoneyFields m_money = MoneyFields::ofReceipt(*this);
};

/// An invoice issued to a customer.
class TFrm_Account_Tax_Receipt : public AllocationWindow
{
public:
    explicit TFrm_Account_Tax_Receipt(QWidget *owner);

private:
    NamedValues arguments(const Entry &entry) const override;
    void clearEntry() override;

    DateEdit *dtpDate = dateNearToday(*this, "dtpDate", "开票日期")->range({}, QDate::currentDate().addDays(7));
    /// One number, a range "a-b" or a list "a/b/c".
    Edit *edtTaxCode = edit("edtTaxCode", "发票编号")->accepts("0123456789-/")->maxChars(200);
};

/// Money paid to a supplier.
class TFrm_Payable_Receipt : public AllocationWindow
{
public:
    explicit TFrm_Payable_Receipt(QWidget *owner);

private:
    NamedValues arguments(const Entry &entry) const override;

    const MoneyFields m_money = MoneyFields::ofPayment(*this);
};

// Each shows its window for one partner, and is true when something was booked.

bool ShowReceivableReceipt(qint64 customerId);
bool ShowInvoiceIssue(qint64 customerId);
bool showSupplierPayment(qint64 supplierId);

} // namespace quvex::finance
