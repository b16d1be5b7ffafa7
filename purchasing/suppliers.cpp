/*
 * Builds two lookup boxes for suppliers, one for choosing an active supplier of a given trade and
 * one for filtering contracts. Both run their query once while the box is made and identify a
 * supplier by SupNumber.
 */
#include "purchasing/suppliers.h"

#include "platform/ui/form.h"
#include "shell/helpers/sql.h"
#include "shell/session/lookups.h"

namespace quvex::purchasing {

namespace {

QString supplierType(Trade trade)
{
    // Every trade other than steel and freight falls through to 外协加工, so a new one needs its own
    // case here.
    return trade == Trade::Steel ? "钢材" : trade == Trade::Freight ? "物流" : "外协加工";
}

/// The box owns the rows that it offers.
Lookup *offer(Lookup *box, const Sql &suppliers, const QList<LookupSource::ListColumn> &columns)
{
    auto *rows = new DataSet({}, box);
    rows->open(suppliers);
    box->setSource({rows, "SupNumber", columns, "SupNumber"});
    return box;
}

} // namespace

Lookup *supplierBox(Form &form, const QString &name, const QString &caption, Trade trade, const TaxWords &tax)
{
    // Suppliers of type 全部 are offered for every trade. The rate is replaced by a word: 13 gives
    // tax.taxed, while 0 or NULL gives tax.untaxed, since a comparison with NULL is not true.
    const Sql suppliers(R"(
        SELECT Id AS SupId, SupNumber, SupName, SupAliasName, PaymentType,
               IIF(TaxRate <> 0, :taxed, :untaxed) AS TaxRate
        FROM BS_Supplier_List
        WHERE IsActive = 1 AND SupType IN ('全部', :type)
        ORDER BY SupNumber)",
                        {{"type", supplierType(trade)}, {"taxed", tax.taxed}, {"untaxed", tax.untaxed}});
    return offer(form.lookup(name, caption), suppliers,
                 {{"SupId", "ID"},
                  {"SupNumber", "供应编码"},
                  {"SupName", "供应名称"},
                  {"SupAliasName", "供应简称"},
                  {"PaymentType", "结算方式"},
                  {"TaxRate", tax.heading}});
}

Lookup *purchaseSupplierFilter(Form &form)
{
    // Inactive suppliers too: their contracts are still listed.
    const Sql suppliers = R"(
        SELECT Id, SupNumber, SupName, SupAliasName
        FROM BS_Supplier_List
        WHERE SupType IN ('全部', '钢材', '运费')
        ORDER BY SupNumber)";
    return offer(form.lookup("cbbSup", "供应编码"), suppliers, LookupSup().columns);
}

} // namespace quvex::purchasing
