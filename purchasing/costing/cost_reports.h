#pragma once

#include "shell/base/query_window.h"
#include "shell/session/lookups.h"

namespace quvex::purchasing {

/// Each grade's weight in stock and its cost price.
class TFrm_Steel_Price : public Form
{
public:
    explicit TFrm_Steel_Price(QWidget *owner);

private:
    DataSet dsList{"dsList"};
};

/// What the steel of each delivery line has cost, and what is left of the line's amount.
class TFrm_Steel_Profit : public QueryWindow
{
public:
    explicit TFrm_Steel_Profit(QWidget *owner);

private:
    Sql statement() const;

    DateRange m_costed = dateRange("查询日期", 7);
    Lookup *cbbCust = lookup("cbbCust", "客户编码", LookupCustomer());
    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码");
};

} // namespace quvex::purchasing
