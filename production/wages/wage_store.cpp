/*
 * Holds the database access of the wage slips and the call that has them sent. The two functions
 * that read HR_Wage_Config choose differently: the import takes visible columns with a title, the
 * list takes those with a SortNo other than 0, hidden ones included.
 */
#include "production/wages/wage_store.h"

#include "admin/workflow/wechat.h"

namespace quvex::production {

std::vector<WageItem> importedWageItems()
{
    std::vector<WageItem> items;
    // IsBank becomes isUnchecked, so cells of such an item are accepted whatever they hold, even
    // when empty.
    for (const DataRow &row : query("SELECT * FROM HR_Wage_Config WHERE ColTitle <> '' AND IsVisible = 1 ORDER BY Id"))
        items.push_back({row.text("ColName"), row.text("ColTitle"), row.text("DataType"), row.flag("IsBank")});
    return items;
}

Rows wageColumnSettings()
{
    return query("SELECT ColName, ColTitle, DataType, IsVisible FROM HR_Wage_Config WHERE SortNo <> 0");
}

Sql wageSlipsSql(const QString &firstMonth, const QString &lastMonth, const QString &employee)
{
    // Months written as "yyyy-MM" sort as text in the order of time. An employee must match a code
    // or name in full; an empty one adds no condition.
    return {"SELECT * FROM HR_Wage_List WHERE :filter",
            {{"filter", Conditions()
                            .between("Month", firstMonth, lastMonth)
                            .addIf(!employee.isEmpty(), ":who IN (EmpCode, EmpName)", {{"who", employee}})}}};
}

void storeWageSlips(const std::vector<NamedValues> &slips)
{
    SqlBatch batch;
    batch.insertRows("HR_Wage_List", slips, created());
    batch.run();
}

void pushWageSlips(const QString &month, const std::optional<QString> &employeeCode)
{
    // "byAll" goes out with "00000" in place of a code.
    admin::CallWechatService(
        "/api/wage/sendMsg",
        {{"type", employeeCode ? "byMan" : "byAll"}, {"month", month}, {"empCode", employeeCode.value_or("00000")}});
}

} // namespace quvex::production
