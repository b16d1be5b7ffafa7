/*
 * Holds the database access for customers: searching similar names, drawing the next number,
 * looking for contracts and storing the weighing settings.
 */
#include "basedata/customer/customer_store.h"

#include "shell/session/session.h"

namespace quvex::basedata {

QStringList similarCustomers(const QString &custName, qint64 exceptId)
{
    // CHARINDEX looks for plain text, so % and _ in a name do not act as wildcards.
    return queryTexts(R"(
        DECLARE @Cust VARCHAR(20) = dbo.Fn_CustKeyword(:name);
        SELECT TOP 5 CustNumber + ' ' + CustName FROM BS_Customer_List
        WHERE CHARINDEX(@Cust, CustName) > 0 AND Id <> :id ORDER BY Id)",
                      {{"name", custName}, {"id", exceptId}});
}

ProcedureResult nextCustomerNumber(const QString &prefix)
{
    return callProcedure("Sp_Get_CustNumber", {{"OrgId", session().orgId}, {"Prefix", prefix}, {"IsNot4", true}});
}

bool hasContracts(qint64 custId)
{
    return QueryHasRows("SELECT TOP 1 1 FROM OP_Quotation_Head WHERE CustId = :id", {{"id", custId}});
}

void saveWeighing(qint64 custId, const NamedValues &settings, const std::vector<NamedValues> &methods)
{
    // The update goes first and must hit a row; if the customer is gone, the save stops with the
    // message. The old methods are deleted before the new ones are inserted, as the delete would
    // otherwise remove those as well.
    SqlBatch()
        .updateRow("BS_Customer_List", custId, settings)
        .requireChange("该记录已被删除，无法保存 ...")
        .add("DELETE BS_Customer_WtType WHERE CustId = :id", {{"id", custId}})
        .insertRows("BS_Customer_WtType", methods, created({{"CustId", custId}}))
        .run();
}

} // namespace quvex::basedata
