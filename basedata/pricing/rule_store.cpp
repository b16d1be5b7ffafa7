/*
 * Builds the reads and writes of the rule tables from their RuleTable descriptions. The list and
 * the single row share one select, so a row that is refreshed after a save has the same computed
 * columns as its neighbours.
 */
#include "basedata/pricing/rule_store.h"

#include "middleware/system/snowflake.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::basedata {

namespace {

Sql rulesWhere(const RuleTable &table, const Sql &condition)
{
    // The rule of a deleted steel must not read as one for all steels, which is what saving it would then make it.
    QString columns = "A.*, IIF(A.CustId = 0, 1, 0) IsAllCust";
    QString source = quotedName(table.name) + " A";
    // The join also brings in alias B, which the order of SteelPrices relies on. LEFT keeps rules
    // whose steel is gone.
    if (table.hasSteel) {
        columns += ", IIF(A.SteelId = 0, 'All', ISNULL(B.SteelCode, '(已删除)')) SteelCode";
        source += " LEFT JOIN BS_Steel_List B ON B.Id = A.SteelId";
    }
    if (table.hasSteelType) {
        columns += ", IIF(A.SteelTypeId = 0, 'All', ISNULL(C.SteelType, '(已删除)')) SteelType";
        source += " LEFT JOIN BS_Steel_Type C ON C.Id = A.SteelTypeId";
    }
    // The organisation condition applies to the single row as well as to the list.
    return {QString("SELECT %1 FROM %2 WHERE :filter ORDER BY %3").arg(columns, source, table.order),
            {{"filter", Conditions(condition).addIf(table.isPerOrg, "A.OrgId = :myOrgId")}}};
}

} // namespace

Sql rulesOfCustomer(const RuleTable &table, qint64 customerId)
{
    return rulesWhere(table, {"A.CustId IN (0, :customer)", {{"customer", customerId}}});
}

Sql ruleById(const RuleTable &table, qint64 id)
{
    return rulesWhere(table, {"A.Id = :id", {{"id", id}}});
}

qint64 insertRule(const RuleTable &table, const NamedValues &values)
{
    // The organisation is stored for each table, even where isPerOrg is false and reads ignore it.
    return insertRow(table.name,
                     created(values) + NamedValues{{"OrgId", session().orgId}, {"SnowId", IdWorker().NextId()}});
}

void updateRule(const RuleTable &table, qint64 id, const NamedValues &values)
{
    // No changed row means that the id is gone, which raises the error.
    SqlBatch().updateRow(table.name, id, values).requireChange("该记录已被删除，无法保存 ...").run();
}

} // namespace quvex::basedata
