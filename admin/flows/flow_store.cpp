/*
 * Builds the queries for folders, flows, steps and form flows, and performs the writes as SqlBatch
 * chains, in which require() states a condition, the other calls add changes, and run() or
 * runReturning() ends the chain. The conditions are tested in the database along with the write,
 * so they hold even if the rows in a window are out of date. The steps of a flow are numbered by
 * Sort from 1: addFlow() gives 1 to the submitter, saveStep() appends, deleteStep() closes the gap
 * and moveStep() swaps two numbers.
 */
#include "admin/flows/flow_store.h"

#include "shell/session/session.h"

namespace quvex::admin {

namespace {

constexpr char BillsAreRunning[] = "该流程还有单据正在审批中。";
// For a row that a window still shows but the database no longer has.
constexpr char Gone[] = "该记录已被删除，请刷新后再试。";

// Leaves out HeadId and Sort, so an update with these values keeps the step in its flow and place.
// Inserts add the two themselves.
NamedValues stepValues(const StepDefinition &step)
{
    return {{"NodeName", step.name},     {"ConfirmType", step.kind},          {"ConfirmQty", step.needed},
            {"Remark", step.remark},     {"IsOverStep", step.mayDecideAhead}, {"IsSync", step.deputiesAlongside},
            {"IsWechat", step.notifies}, {"UpateId", session().empId},        {"UpdateBy", session().empName},
            {"UpdateTime", serverNow()}};
}

Sql exists(const QString &table, qint64 id)
{
    // The table name goes into the text, quoted, because SQL cannot bind an identifier as a
    // parameter.
    return {"EXISTS (SELECT 1 FROM " + quotedName(table) + " WHERE Id = :id)", {{"id", id}}};
}

Sql nextSortSql(qint64 flowId)
{
    // A flow without steps gives 1; one with the steps 1 to 3 gives 4.
    return {"(SELECT ISNULL(MAX(Sort), 0) + 1 FROM SS_Flow_Node WHERE HeadId = :flow)", {{"flow", flowId}}};
}

/// Starts a batch that has the step's place in @Flow and @Sort, provided that no running bill has that step or the one
/// `by` places from it.
SqlBatch onIdleSteps(qint64 id, int by)
{
    SqlBatch batch;
    batch.add("DECLARE @Flow INT, @Sort INT; SELECT @Flow = HeadId, @Sort = Sort FROM SS_Flow_Node WHERE Id = :id",
              {{"id", id}});
    // A SELECT that finds no row leaves the variables NULL, which shows that the step is gone.
    batch.require("@Flow IS NOT NULL", Gone);
    // Moving step 3 by -1 tests the numbers 3 and 2, as both change. With `by` 0 it tests the step
    // alone.
    batch.require({R"(NOT EXISTS (
        SELECT 1 FROM V_BillFlow_Running R
        JOIN SS_BillFlow_Confirm C ON C.HeadId = R.WFID
        JOIN SS_Flow_Node N ON N.Id = C.NodeId
        WHERE R.FlowId = @Flow AND N.Sort IN (@Sort, @Sort + :by)))",
                   {{"by", by}}},
                  BillsAreRunning);
    return batch;
}

} // namespace

Sql foldersSql()
{
    // The made-up root has the parent -1, and the top-level folders refer to it by ParentId 0.
    return "SELECT Id, ParentId, WorkName, Remark FROM SS_Flow_Work UNION ALL SELECT 0, -1, '工作流', ''";
}

void deleteFolder(qint64 id)
{
    SqlBatch()
        .require({"NOT EXISTS (SELECT 1 FROM SS_Flow_Work WHERE ParentId = :id UNION ALL "
                  "SELECT 1 FROM SS_Flow_List WHERE HeadId = :id)",
                  {{"id", id}}},
                 "请先删除所有子节点及节点下的工作流！")
        .deleteRow("SS_Flow_Work", id)
        .run();
}

Sql flowsSql(const Sql &where)
{
    return {R"(
        SELECT F.*, F.Id WFID, F.FlowName WFName, CASE WHEN F.IsActive = 1 THEN '启用' ELSE '禁用' END WFState
        FROM SS_Flow_List F WHERE :where ORDER BY F.Id)",
            {{"where", where}}};
}

qint64 addFlow(qint64 folderId, const QString &name, bool enabled, const QString &remark)
{
    SqlBatch batch;
    batch.require(exists("SS_Flow_Work", folderId), Gone);
    // `id` stands for the key of the new row inside the batch, so the first step can refer to the
    // flow before the key is known here.
    const Sql id = batch.insertRow("SS_Flow_List", created(updated({{"HeadId", folderId},
                                                                    {"FlowName", name},
                                                                    {"IsActive", enabled},
                                                                    {"Remark", remark},
                                                                    {"OrgId", session().orgId}})));
    const NamedValues submitter = stepValues({.name = SubmitterStepName, .kind = approver_kind::Submitter});
    batch.insertRow("SS_Flow_Node", created(submitter + NamedValues{{"HeadId", id}, {"Sort", 1}}));
    return batch.runReturning(id);
}

void deleteFlow(qint64 id)
{
    SqlBatch()
        .require({"NOT EXISTS (SELECT 1 FROM V_BillFlow_Running WHERE FlowId = :id)", {{"id", id}}}, BillsAreRunning)
        .add(R"(
            DELETE FROM SS_FrmFlow_Line WHERE HeadId IN (SELECT Id FROM SS_FrmFlow_Head WHERE FlowId = :id);
            DELETE FROM SS_FrmFlow_Head WHERE FlowId = :id;
            DELETE FROM SS_Flow_Confirm WHERE HeadId IN (SELECT Id FROM SS_Flow_Node WHERE HeadId = :id);
            DELETE FROM SS_Flow_Node WHERE HeadId = :id;
            DELETE FROM SS_Flow_List WHERE Id = :id)",
             {{"id", id}})
        .run();
}

Sql stepsSql(qint64 flowId)
{
    // The count is cast because SQL Server would otherwise try to turn the suffix into a number;
    // three people give '3位'.
    return {R"(
        SELECT N.*, CAST((SELECT COUNT(*) FROM SS_Flow_Confirm P WHERE P.HeadId = N.Id) AS VARCHAR(10)) + '位' AS People
        FROM SS_Flow_Node N WHERE N.HeadId = :flow ORDER BY N.Sort)",
            {{"flow", flowId}}};
}

Sql stepPeopleSql(qint64 stepId, bool deputies)
{
    // Someone whose EmpCode has no employee row is left out, while an employee without a
    // department stays.
    return {R"(
        SELECT E.EmpCode, E.EmpName, D.DeptName, E.Position
        FROM SS_Flow_Confirm P
        JOIN BS_Employee_List E ON E.EmpCode = P.EmpCode
        LEFT JOIN BS_Dept_List D ON D.Id = E.DeptId
        WHERE P.HeadId = :step AND P.IsAgent = :deputies ORDER BY P.Id)",
            {{"step", stepId}, {"deputies", deputies}}};
}

// Tells the number at this moment and reserves nothing; saveStep() works it out again in its
// insert.
int nextStepSort(qint64 flowId)
{
    return int(queryInteger("SELECT " + nextSortSql(flowId)));
}

qint64 saveStep(qint64 flowId, const StepDefinition &step)
{
    SqlBatch batch;
    // Holds the known id of an existing step, or after the insert below a reference to the new
    // one, so the people are attached in the same way in both cases.
    Sql id(":id", {{"id", step.id}});
    if (step.id == 0) {
        batch.require(exists("SS_Flow_List", flowId), Gone);
        id = batch.insertRow(
            "SS_Flow_Node", created(stepValues(step) + NamedValues{{"HeadId", flowId}, {"Sort", nextSortSql(flowId)}}));
    } else {
        batch.updateRow("SS_Flow_Node", step.id, stepValues(step)).requireChange(Gone);
        // The people are replaced as a whole: the old rows go here and the full list is inserted
        // below.
        batch.add("DELETE FROM SS_Flow_Confirm WHERE HeadId = :id", {{"id", step.id}});
    }

    std::vector<NamedValues> people;
    // Approvers come first and deputies second, told apart by IsAgent.
    for (const bool deputies : {false, true}) {
        for (const StepPerson &person : deputies ? step.deputies : step.approvers)
            people.push_back({{"EmpCode", person.code}, {"EmpName", person.name}, {"IsAgent", deputies}});
    }
    return batch.insertRows("SS_Flow_Confirm", people, created({{"HeadId", id}})).runReturning(id);
}

void deleteStep(qint64 id)
{
    onIdleSteps(id, 0)
        .add(R"(
            DELETE FROM SS_Flow_Confirm WHERE HeadId = :id;
            DELETE FROM SS_Flow_Node WHERE Id = :id;
            UPDATE SS_Flow_Node SET Sort = Sort - 1 WHERE HeadId = @Flow AND Sort > @Sort)",
             {{"id", id}})
        .run();
}

void moveStep(qint64 id, int by)
{
    onIdleSteps(id, by)
        .add("UPDATE SS_Flow_Node SET Sort = @Sort WHERE HeadId = @Flow AND Sort = @Sort + :by", {{"by", by}})
        .requireChange(Gone)
        .add("UPDATE SS_Flow_Node SET Sort = @Sort + :by WHERE Id = :id", {{"by", by}, {"id", id}})
        .run();
}

void deleteFormFlow(qint64 id)
{
    // Head and lines go in one batch, so a failure cannot leave conditions without their form
    // flow.
    SqlBatch()
        .add("DELETE FROM SS_FrmFlow_Line WHERE HeadId = :id", {{"id", id}})
        .deleteRow("SS_FrmFlow_Head", id)
        .run();
}

} // namespace quvex::admin
