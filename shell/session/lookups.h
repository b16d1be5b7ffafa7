#pragma once

#include "platform/ui/lookup.h"

/// The lists that many windows pick from. They are loaded once at sign-in and shared.
///
///     Lookup *cbbCust = lookup("cbbCust", "客户编码", LookupCustomer());
///     Combo *cbbSteelCode = ComboBoxSteel().offerIn(combo("cbbSteelCode", "钢种编码"));
namespace quvex {

class Combo;

/// The items of a shared combo box, each with an id where the list has them.
class SharedItems : public QObject
{
    Q_OBJECT

public:
    const QStringList &items() const { return m_items; }
    /// The id of exactly this text; nothing when it is not listed.
    std::optional<qint64> idOf(const QString &text) const;

    /// Fills `combo` now and after every reload; its `currentData()` is then the id.
    Combo *offerIn(Combo *combo) const;
    void replace(const QStringList &items, const QVariantList &ids = {});

signals:
    void replaced();

private:
    QStringList m_items;
    QVariantList m_ids;
};

/// Active customers: Id, CustNumber, CustName, CustAliasName.
const MemoryTable &FDCust();
/// Employees who have not resigned: Id, EmpCode, EmpName, DeptName.
const MemoryTable &FDEmployee();
/// All suppliers: Id, SupNumber, SupName, SupAliasName.
const MemoryTable &FDSup();

LookupSource LookupCustomer();  ///< Holds and shows CustNumber.
LookupSource LookupEmployee();  ///< Holds and shows EmpCode.
LookupSource LookupEmployee2(); ///< Holds Id and shows EmpName.
LookupSource LookupSup();       ///< Holds and shows SupNumber; `Lookup::row` has the rest.

/// "All" with the id 0, then the steel codes with their ids, the most used first.
const SharedItems &ComboBoxSteel();
/// An empty item, then the heat-treatment types.
const SharedItems &ComboBoxHotType();
/// An empty item, then the sales types.
const SharedItems &ComboboxSalesType();

void reloadLookups();
void reloadCustomerLookup();

} // namespace quvex
