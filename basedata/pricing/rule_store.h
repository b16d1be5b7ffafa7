#pragma once

#include "shell/helpers/sql_text.h"

/// The tables of rules that belong to one customer or, with CustId 0, to all.
namespace quvex::basedata {

struct RuleTable
{
    const char *name;
    bool hasSteel = true;
    bool hasSteelType = false;
    /// Each organisation sees only the rules that it has made.
    bool isPerOrg = false;
    const char *order = "A.CustId, A.Id";
};

inline constexpr RuleTable SteelPrices{.name = "BS_Steel_Price", .order = "B.SteelCode, A.Id"};
inline constexpr RuleTable ProdPrices{.name = "BS_Prod_Price", .hasSteelType = true};
inline constexpr RuleTable HotPrices{.name = "BS_Hot_Price"};
inline constexpr RuleTable SteelMargins{.name = "BS_Steel_Margin", .hasSteelType = true, .isPerOrg = true};
inline constexpr RuleTable SalesTolerances{.name = "BS_Sales_Tolerance", .hasSteel = false, .isPerOrg = true};

/// A customer's own rules and those for all: every column, and IsAllCust, SteelCode and SteelType.
Sql rulesOfCustomer(const RuleTable &table, qint64 customerId);
/// One row of that list.
Sql ruleById(const RuleTable &table, qint64 id);

/// Adds who made the rule, and returns its id.
qint64 insertRule(const RuleTable &table, const NamedValues &values);
/// Raises an error when a colleague has deleted the rule.
void updateRule(const RuleTable &table, qint64 id, const NamedValues &values);

} // namespace quvex::basedata
