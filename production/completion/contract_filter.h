#pragma once

#include "platform/ui/form.h"
#include "shell/helpers/sql.h"

namespace quvex::production {

/// The boxes "订单编号" and "客户编码" of a list of open lines, which offer only contracts with work left.
/// Backspace takes a choice back.
class ContractFilter
{
    DataSet dsOrder{"dsOrder"};
    DataSet dsCust{"dsCust"};

public:
    ContractFilter(Form &form, const Handler &orderChanged, const Handler &customerChanged);

    /// Offers the contracts among `heads` (conditions on H) and their customers. A box without offers is cleared.
    void LoadPickLists(const Conditions &heads);
    /// Offers those among `heads` that belong to the chosen customer.
    void offerOrders(Conditions heads);

    /// What the user has chosen, as conditions on the head H.
    Conditions chosen() const;

    Lookup *const cbbOrder;
    Lookup *const cbbCust;
};

} // namespace quvex::production
