/*
 * Two lookup boxes narrow a list of open lines by contract and by customer. LoadPickLists reads
 * the customers and then the orders, while offerOrders reads the orders alone. Both fill the data
 * sets from which the boxes take their offers, and chosen turns the boxes' values into conditions
 * for the list.
 */
#include "production/completion/contract_filter.h"

namespace quvex::production {

namespace {

Lookup *filterBox(Lookup *box, const Handler &changed)
{
    return box->onChange(changed)->onKey(Qt::Key_Backspace, [box, changed] {
        // Backspace has two meanings: in text being typed it deletes as usual, but on a settled
        // choice it clears the whole box and reports the change.
        if (box->isModified())
            return box->backspace(); // the user is still typing
        box->setValue({});
        changed();
    });
}

} // namespace

ContractFilter::ContractFilter(Form &form, const Handler &orderChanged, const Handler &customerChanged)
    : cbbOrder(filterBox(form.lookup("cbbOrder", "订单编号"), orderChanged)),
      cbbCust(filterBox(form.lookup("cbbCust", "客户编码"), customerChanged))
{
    // The boxes are given the addresses of this object's data sets, so it must stay in place while
    // they are in use.
    cbbOrder->setSource({&dsOrder,
                         "QuoNumber",
                         {{"QuoNumber", "订单编号"}, {"CustNumber", "客户编码"}, {"CustAliasName", "客户简称"}}});
    cbbCust->setSource(
        {&dsCust, "CustNumber", {{"CustNumber", "客户编码"}, {"CustName", "客户名称"}, {"CustAliasName", "客户简称"}}});
}

void ContractFilter::LoadPickLists(const Conditions &heads)
{
    dsCust.open(R"(
        SELECT DISTINCT H.CustId, H.CustNumber, H.CustName, H.CustAliasName
        FROM OP_Quotation_Head H WHERE :heads ORDER BY H.CustNumber)",
                {{"heads", heads}});
    // The customer box is settled before the orders are read, because offerOrders narrows them by
    // its value.
    if (dsCust.isEmpty())
        cbbCust->setValue({});
    offerOrders(heads);
}

void ContractFilter::offerOrders(Conditions heads)
{
    // `heads` is a copy, so the added customer condition does not reach the caller.
    dsOrder.open("SELECT H.QuoNumber, H.CustNumber, H.CustAliasName FROM OP_Quotation_Head H WHERE :heads "
                 "ORDER BY H.Id DESC",
                 {{"heads", heads.equals("H.CustNumber", cbbCust->value())}});
    if (dsOrder.isEmpty())
        cbbOrder->setValue({});
}

Conditions ContractFilter::chosen() const
{
    return Conditions().equals("H.QuoNumber", cbbOrder->value()).equals("H.CustNumber", cbbCust->value());
}

} // namespace quvex::production
