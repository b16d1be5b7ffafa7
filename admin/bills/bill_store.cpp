/*
 * Builds and runs the head-table statements that work for any bill kind, taking table and column
 * names from BillKind. Reading and returnToDraft() run at once, while takeBillNumber() and
 * changeState() only add to a batch that the caller executes. Through numbered(), a bill is found
 * by its number.
 */
#include "admin/bills/bill_store.h"

#include "admin/bills/bill_state.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

Conditions numbered(const BillKind &kind, const QString &number)
{
    // The column name goes into the text, the number is bound as a parameter.
    return Conditions(kind.numberField + " = :number", {{"number", number}});
}

} // namespace

StoredBill readBill(const BillKind &kind, const QString &number)
{
    const DataRow head = queryRow("SELECT Id, ApproveStatus, FlowId FROM :table WHERE :bill",
                                  {{"table", Sql(kind.table)}, {"bill", numbered(kind, number)}});
    return {head.id(), head.text("ApproveStatus"), head.id("FlowId")};
}

QString nextBillNumber(const BillKind &kind)
{
    SqlBatch batch;
    const Sql number = takeBillNumber(batch, kind);
    // The SELECT must travel in the same text as the draw, because a T-SQL variable ends with its
    // batch.
    return QueryScalar(Sql(batch) + "\n;SELECT " + number);
}

Sql takeBillNumber(SqlBatch &batch, const BillKind &kind)
{
    const BillKind::Numbering &rule = kind.numbering;
    // The variable's name is fixed, so draw one number per batch. Outsourcing passes "F" plus the
    // organisation's code, SteelReceipt just "VI".
    batch.add(R"(
        DECLARE @DrawnBillNumber NVARCHAR(20) = '';
        EXEC Sp_Get_BillNo :myOrgId, :category, :name, :prefix, :withDay, :withConnector, :myEmpId,
            @DrawnBillNumber OUTPUT)",
              {{"category", rule.category},
               {"name", rule.name},
               {"prefix", rule.prefix + (rule.withOrgCode ? session().orgCode : QString())},
               {"withDay", rule.withDay},
               {"withConnector", rule.withConnector}});
    return "@DrawnBillNumber";
}

void changeState(SqlBatch &batch, const BillKind &kind, const QString &number, const QStringList &from,
                 const NamedValues &values, const QString &refusal)
{
    // The state is tested in the WHERE of the update itself, so no other user can change it
    // between test and write. No row changed means refusal.
    batch.add(updateSql(kind.table, values, numbered(kind, number).add("ApproveStatus IN (:from)", {{"from", from}})))
        .requireChange(refusal);
}

NamedValues approvedByMe()
{
    return {{"ApproveBy", session().empName}, {"ApproveTime", serverNow()}};
}

void returnToDraft(const BillKind &kind, const QString &number)
{
    // Unlike changeState(), this does not look at the present state.
    execute(updateSql(kind.table,
                      {{"FlowId", 0}, {"ApproveStatus", state::Draft}, {"ApproveBy", {}}, {"ApproveTime", {}}},
                      numbered(kind, number)));
}

} // namespace quvex::admin
