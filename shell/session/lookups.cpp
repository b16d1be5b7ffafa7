/*
 * Keeps one in-memory copy of the lists that windows pick from, so that they need no query of
 * their own. The reload functions query the database and replace the contents in place, while the
 * accessors hand out references to the same objects. Until a reload has run, a list is empty.
 * Combo boxes follow a reload through the signal `replaced`; a `LookupSource` points at its table
 * instead.
 */
#include "shell/session/lookups.h"

#include "platform/data/memory_table.h"
#include "platform/ui/choice_editors.h"
#include "shell/helpers/sql.h"

namespace quvex {
namespace {

struct Caches
{
    MemoryTable customers;
    MemoryTable employees;
    MemoryTable suppliers;
    SharedItems steels;
    SharedItems hotTypes;
    SharedItems salesTypes;
};

Caches &caches()
{
    // Built on the first call and never moved, so the table addresses in a `LookupSource` and the
    // `this` captured by `offerIn` stay valid.
    static Caches shared;
    return shared;
}

QList<LookupSource::ListColumn> employeeColumns()
{
    return {{"Id", "ID"}, {"EmpCode", "员工工号"}, {"EmpName", "员工姓名"}, {"DeptName", "部门"}};
}

void reloadSteels()
{
    QStringList codes{"All"};
    QVariantList ids{0};
    // An active steel without a row in OP_Steel_Use counts as 0 lines; the second half takes used
    // steels whether active or not. With A unused, B at 5 and C at 9, the list reads All, C, B, A.
    for (const DataRow &steel : query(R"(
        SELECT Id, SteelCode, 0 FROM BS_Steel_List S
        WHERE IsActive = 1 AND NOT EXISTS (SELECT 1 FROM OP_Steel_Use WHERE SteelId = S.Id)
        UNION
        SELECT SteelId, SteelCode, Lines FROM OP_Steel_Use
        ORDER BY 3 DESC, 2)")) {
        codes << steel.text("SteelCode");
        ids << steel.id();
    }
    caches().steels.replace(codes, ids);
}

} // namespace

std::optional<qint64> SharedItems::idOf(const QString &text) const
{
    const qsizetype index = m_items.indexOf(text);
    // A list filled without ids leaves `m_ids` empty, so a listed text then gives 0 rather than
    // nothing.
    return index < 0 ? std::nullopt : std::optional(m_ids.value(index).toLongLong());
}

Combo *SharedItems::offerIn(Combo *combo) const
{
    const auto fill = [this, combo] { combo->setItems(m_items, m_ids); };
    fill();
    // With `combo` as the receiver, Qt drops the connection when the combo box is destroyed, so
    // `fill` never runs on a dead pointer.
    connect(this, &SharedItems::replaced, combo, fill);
    return combo;
}

void SharedItems::replace(const QStringList &items, const QVariantList &ids)
{
    m_items = items;
    m_ids = ids;
    emit replaced();
}

const MemoryTable &FDCust()
{
    return caches().customers;
}

const MemoryTable &FDEmployee()
{
    return caches().employees;
}

const MemoryTable &FDSup()
{
    return caches().suppliers;
}

LookupSource LookupCustomer()
{
    return {
        &FDCust(), "CustNumber", {{"CustNumber", "客户编码"}, {"CustName", "客户名称"}, {"CustAliasName", "客户简称"}}};
}

LookupSource LookupEmployee()
{
    return {&FDEmployee(), "EmpCode", employeeColumns(), "EmpCode"};
}

LookupSource LookupEmployee2()
{
    return {&FDEmployee(), "Id", employeeColumns(), "EmpName"};
}

LookupSource LookupSup()
{
    return {&FDSup(),
            "SupNumber",
            {{"Id", "ID"}, {"SupNumber", "供应编码"}, {"SupName", "供应名称"}, {"SupAliasName", "供应简称"}},
            "SupNumber"};
}

const SharedItems &ComboBoxSteel()
{
    return caches().steels;
}

const SharedItems &ComboBoxHotType()
{
    return caches().hotTypes;
}

const SharedItems &ComboboxSalesType()
{
    return caches().salesTypes;
}

void reloadCustomerLookup()
{
    caches().customers.copyFrom(
        query("SELECT Id, CustNumber, CustName, CustAliasName FROM BS_Customer_List WHERE IsActive = 1").table());
}

void reloadLookups()
{
    reloadCustomerLookup();
    // The left join keeps employees without a department.
    caches().employees.copyFrom(query(R"(
        SELECT A.Id, EmpCode, EmpName, DeptName
        FROM BS_Employee_List A LEFT JOIN BS_Dept_List B ON A.DeptId = B.Id
        WHERE IsResign = 0)")
                                    .table());
    reloadSteels();
    caches().hotTypes.replace(QStringList{""} + queryTexts("SELECT HotType FROM BS_Hot_Process"));
    caches().salesTypes.replace(QStringList{""} + queryTexts("SELECT SalesType FROM BS_Sales_Type"));
    caches().suppliers.copyFrom(query("SELECT Id, SupNumber, SupName, SupAliasName FROM BS_Supplier_List").table());
}

} // namespace quvex
