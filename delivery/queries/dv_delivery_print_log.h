#pragma once

#include "shell/base/query_window.h"
#include "shell/session/lookups.h"

namespace quvex::delivery {

/// What delivery notes looked like before they were changed.
class TFrm_Delivery_Print_Log : public QueryWindow
{
public:
    explicit TFrm_Delivery_Print_Log(QWidget *owner);

private:
    Sql versions() const;

    DateRange m_changed = dateRange("修改日期", 7);
    Edit *edtDelivery = billNumberEdit("edtDelivery", "送货单号");
    Lookup *btnCust = lookup("btnCust", "客户编码", LookupCustomer());
};

} // namespace quvex::delivery
