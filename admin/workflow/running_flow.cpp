/*
 * Reads a running flow with its steps and people, and works out what an employee may do with it.
 * readRunningFlow supplies the flow's own row, and readSteps uses its ids to join the steps with
 * the people assigned in this run. approvalRights and ownSteps then work on those lists in memory,
 * without touching the database, so their answers are as old as the lists they are given.
 */
#include "admin/workflow/running_flow.h"

#include "admin/bills/bill_kind.h"
#include "admin/bills/bill_state.h"
#include "shell/helpers/sql.h"

namespace quvex::admin {

namespace {

constexpr int SubmitterStep = 1;

bool isEmployee(const FlowPerson &person, const QString &empCode)
{
    return person.code.compare(empCode, Qt::CaseInsensitive) == 0;
}

} // namespace

const BillKind &RunningFlow::kind() const
{
    return billKindOfTable(table, numberField);
}

QString FlowPerson::stateText() const
{
    switch (state) {
    case Pending:
        return "未审批";
    case Approved:
        return "已审批";
    case Rejected:
        return "驳回";
    // Any value not named above reads as 被驳回, so a new state needs a case of its own.
    default:
        return "被驳回";
    }
}

RunningFlow readRunningFlow(qint64 wfid)
{
    const DataRow row = queryRow("SELECT * FROM SS_BillFlow_List WHERE Id = :id", {{"id", wfid}});
    return {.wfid = row.id(),
            .flowId = row.id("FlowId"),
            .name = row.text("FlowName"),
            .description = row.text("Remark"),
            .finished = row.text("State") == "已完成",
            .process = row.integer("Process"),
            .table = row.text("TableName"),
            .numberField = row.text("FieldName"),
            .billNo = row.text("FieldValue"),
            .billType = row.text("BillType")};
}

QList<FlowStep> readSteps(const RunningFlow &flow)
{
    // The left join keeps the steps that have nobody assigned; their person columns come back
    // empty.
    const Rows rows = query(R"(
        SELECT N.Id, N.Sort, N.NodeName, N.IsOverStep, N.IsSync,
            C.EmpCode, C.EmpName, C.IsAgent, C.State, C.ConfirmOpinion, C.ConfirmTime
        FROM SS_Flow_Node N LEFT JOIN SS_BillFlow_Confirm C ON C.NodeId = N.Id AND C.HeadId = :wfid
        WHERE N.HeadId = :flowId
        ORDER BY N.Sort, N.Id, C.Id)",
                            {{"wfid", flow.wfid}, {"flowId", flow.flowId}});

    QList<FlowStep> steps;
    for (const DataRow &row : rows) {
        // Rows of one node must be adjacent, which the ORDER BY provides. Node 11 with two people
        // and node 12 with nobody arrive as three rows and become two steps, with two people and
        // none.
        if (steps.isEmpty() || steps.last().nodeId != row.id())
            steps.append(
                {row.id(), row.integer("Sort"), row.text("NodeName"), row.flag("IsOverStep"), row.flag("IsSync")});
        if (!row.text("EmpCode").isEmpty())
            steps.last().people.append({row.text("EmpCode"), row.text("EmpName"), row.flag("IsAgent"),
                                        row.integer("State"), row.text("ConfirmOpinion"), row.dateTime("ConfirmTime")});
    }
    return steps;
}

// Sort 2 is the step right after the submitter's, so people further on do not count.
bool hasApprovers(qint64 wfid)
{
    return QueryHasRows(R"(
        SELECT 1 FROM SS_BillFlow_Confirm C JOIN SS_Flow_Node N ON N.Id = C.NodeId WHERE C.HeadId = :wfid AND N.Sort = 2)",
                        {{"wfid", wfid}});
}

// Gathers the employee's rights as approver and as deputy separately over the steps, then uses one
// role as a whole. The right to terminate depends on neither role, only on being the submitter and
// on the bill's state.
ApprovalRights approvalRights(const QList<FlowStep> &steps, int process, const QString &billState,
                              const QString &empCode)
{
    struct
    {
        bool now = false;
        bool ahead = false;
    } approver, deputy;
    bool submitted = false;

    for (const FlowStep &step : steps) {
        for (const FlowPerson &person : step.people) {
            if (!isEmployee(person, empCode))
                continue;
            // Noted before approved entries are skipped, so a submitter whose own entry is
            // approved can still terminate.
            submitted |= step.sort == SubmitterStep && !person.isDeputy;
            // An entry that is already approved gives no further say.
            if (person.state == FlowPerson::Approved)
                continue;
            auto &role = person.isDeputy ? deputy : approver;
            role.now |= step.sort == process && (!person.isDeputy || step.deputiesDecide);
            role.ahead |= step.sort > process && step.mayDecideAhead;
        }
    }

    // The deputy's rights serve only someone without any as approver. An approver of current step
    // 2 who is also deputy on step 4, which may be decided ahead, gets decides but not
    // choosesStep.
    const auto &role = approver.now || approver.ahead ? approver : deputy;
    const bool waiting = state::Waiting.contains(billState);
    return {.decides = waiting && (role.now || role.ahead),
            .choosesStep = waiting && role.ahead,
            .terminates = submitted && state::Withdrawable.contains(billState)};
}

// Entries as deputy count as well. The order of `steps` is kept, and FillApprovalNodes relies on
// it to propose the earliest step.
QList<FlowStep> ownSteps(const QList<FlowStep> &steps, int process, const QString &empCode)
{
    const auto isOwn = [&](const FlowPerson &person) { return isEmployee(person, empCode); };
    QList<FlowStep> own;
    for (const FlowStep &step : steps)
        if (step.sort >= process && std::ranges::any_of(step.people, isOwn))
            own << step;
    return own;
}

} // namespace quvex::admin
