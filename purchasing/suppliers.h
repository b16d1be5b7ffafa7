#pragma once

#include <QString>

namespace quvex {
class Form;
class Lookup;
} // namespace quvex

namespace quvex::purchasing {

/// What a bill calls the two values of its IsTax.
struct TaxWords
{
    QString heading;
    QString taxed;
    QString untaxed;
};

inline const TaxWords PriceTax{"含税情况", "含税", "未税"};
inline const TaxWords FormStyle{"表单样式", "有表头", "无表头"};

/// What a supplier supplies. One of the type "全部" serves as each of them.
enum class Trade { Steel, Freight, Processing };

/// For the head of a bill: picks an active supplier of that trade by its number. Its `row()` has SupId, SupNumber,
/// SupName, SupAliasName, PaymentType, and in TaxRate the word for the supplier's tax.
Lookup *supplierBox(Form &form, const QString &name, const QString &caption, Trade trade, const TaxWords &tax);

/// `cbbSup`, which narrows a list of purchase contracts to one supplier's number.
Lookup *purchaseSupplierFilter(Form &form);

} // namespace quvex::purchasing
