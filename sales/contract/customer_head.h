#pragma once

#include "platform/ui/form.h"
#include "sales/lines/customer_terms.h"

namespace quvex::sales {

/// The head of a bill that is made out to a customer. Picking the customer fills in what is usual for him.
///
/// It is a member of a bill editor, which gives `layout()` to `setHead`, lists `termColumns` through `termJoin`, calls
/// `show` from `showHead`, and stores `terms().id` as CustId.
class CustomerHead
{
public:
    /// Whether 销售员 and 送货方式 list the usual names, or take typed text alone.
    enum class Names { Listed, Typed };

    /// `onPicked` runs after a pick, with the customer's row; no row when nobody active has that number.
    CustomerHead(Form &form, std::function<void(const DataRow &customer)> onPicked, Names names = Names::Listed);
    Q_DISABLE_COPY_MOVE(CustomerHead)

    /// What `show` needs in the list's row of a bill A, and the join that brings it.
    static const QString termColumns;
    static const QString termJoin;

    /// `number` shows the bill's number; `own` is a field that only this kind of bill has. `tip` may be null.
    LayoutItem layout(QWidget *number, QWidget *own, QWidget *tip = nullptr) const;
    /// Takes over the terms of the bill's customer.
    void show(const DataRow &bill);

    const CustomerTerms &terms() const { return m_terms; }
    int weightDigits() const;

    // The checks before a save

    void requireCustomer() const;
    void requireCompany() const;

    Lookup *const cbbCustNumber;
    Edit *const edtCustName;
    Edit *const edtCustAliasName;
    Edit *const edtCustPo;
    Combo *const cbbPaymentType;
    Combo *const cbbCustLevel;
    Combo *const cbbWeightDigit;
    Combo *const cbbSalesMan;
    Combo *const cbbOrgName;
    DateEdit *const dtpDeliveryDate;
    Combo *const cbbDeliveryType;
    Edit *const edtRoute;
    Edit *const edtDeliveryRemark;
    Edit *const edtRemark;
    Check *const chkFromCust;
    Check *const chkQc;
    Check *const chkLabel;
    Check *const chkUrgent;
    Check *const chkFree;
    Check *const chkTax;

private:
    void pick();

    CustomerTerms m_terms = CustomerTerms::of({}, 0);
    std::function<void(const DataRow &)> m_onPicked;
};

} // namespace quvex::sales
