/*
 * Finds the flows bound to a form and tests their conditions against the form and the signed-in
 * employee. loadFormFlows reads the enabled flows together with their conditions, and
 * MatchFlowCondition evaluates a single condition. HasMatchingFormFlow and fittingFormFlows build
 * on it with different strictness: the first is content with one true condition, the second wants
 * them all.
 */
#include "admin/workflow/form_flows.h"

#include "admin/workflow/comparison.h"
#include "platform/ui/form.h"
#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::admin {

namespace {

QList<std::pair<QString, QString>> submitterValues()
{
    const Session &me = session();
    return {{"工号", me.empCode},
            {"姓名", me.empName},
            {"组织号", QString::number(me.orgId)},
            {"部门", me.deptName},
            {"职位", me.empPosition}};
}

/// Invalid when the form has no such control, or the control no such property.
QVariant testedValue(const Form &form, const FlowCondition &condition)
{
    // A leading underscore picks a property that the form itself publishes; condition.property
    // plays no part then.
    if (condition.controlName.startsWith('_'))
        return form.published(condition.controlName);
    const QObject *control = form.component(condition.controlName);
    return control ? control->property(condition.property.toUtf8().constData()) : QVariant();
}

QList<FlowCondition> loadConditions(qint64 formFlowId)
{
    const auto rows = OpenQuery(R"(
        SELECT ControlName, Property, DataType, Operator, DataValue FROM SS_FrmFlow_Line WHERE HeadId = :id ORDER BY Id)",
                                {{"id", formFlowId}});
    // An empty list would pass for a flow without conditions, so a failed read has to end here.
    // The refusal must not return, because rows is dereferenced next.
    if (!rows)
        refuseWithError("加载窗体工作流程失败！");

    QList<FlowCondition> conditions;
    for (const DataRow &row : *rows)
        conditions.append({row.text("ControlName"), row.text("Property"), row.text("DataType"), row.text("Operator"),
                           row.text("DataValue")});
    return conditions;
}

} // namespace

QStringList submitterAttributes()
{
    QStringList names;
    for (const auto &attribute : submitterValues())
        names << attribute.first;
    return names;
}

bool MatchFlowCondition(const Form &form, const FlowCondition &condition)
{
    const auto op = operatorOf(condition.operatorText);
    // Attributes go before controls of the same name and ignore the data type and the property. An
    // empty attribute is passed over, and its name is then looked up as a control.
    for (const auto &[name, value] : submitterValues())
        if (name == condition.controlName && !value.isEmpty())
            return op && attributeMatches(value, *op, condition.value);

    const QVariant tested = testedValue(form, condition);
    const auto type = conditionTypeOf(condition.dataType);
    // The checks come before the dereferences: an unknown type or operator text makes the
    // condition false.
    return tested.isValid() && type && op && valueMatches(tested, *type, *op, condition.value);
}

QList<FormFlow> loadFormFlows(const Form &form)
{
    const auto rows = OpenQuery(R"(
        SELECT H.Id, H.FlowId, H.FrmFlowDesc, H.Remark
        FROM SS_FrmFlow_Head H JOIN SS_Flow_List F ON F.Id = H.FlowId
        WHERE H.FormName = :form AND F.IsActive = 1
        ORDER BY H.SortNo, H.Id)",
                                {{"form", form.name()}});
    if (!rows)
        refuseWithError("加载系统工作流程失败！");

    QList<FormFlow> flows;
    // Runs one more query per flow for its conditions and keeps the order of the rows, which is
    // the priority.
    for (const DataRow &row : *rows)
        flows.append(
            {row.id(), row.id("FlowId"), row.text("FrmFlowDesc"), row.text("Remark"), loadConditions(row.id())});
    return flows;
}

// With one of its two conditions true, a flow counts here although fittingFormFlows would leave it
// out.
bool HasMatchingFormFlow(const Form &form)
{
    const auto holds = [&](const FlowCondition &condition) { return MatchFlowCondition(form, condition); };
    return std::ranges::any_of(loadFormFlows(form), [&](const FormFlow &flow) {
        return flow.conditions.isEmpty() || std::ranges::any_of(flow.conditions, holds);
    });
}

// Take flow A without conditions, B with one of two holding and C with both holding: the result is
// C alone, and without C it is A. The order of `flows` is kept.
QList<FormFlow> fittingFormFlows(const Form &form, const QList<FormFlow> &flows)
{
    const auto holds = [&](const FlowCondition &condition) { return MatchFlowCondition(form, condition); };
    QList<FormFlow> fitting;
    QList<FormFlow> unconditional;
    for (const FormFlow &flow : flows) {
        // Every condition is evaluated, so that one with a misspelt property is noticed whatever the others say.
        if (flow.conditions.isEmpty())
            unconditional << flow;
        else if (std::ranges::count_if(flow.conditions, holds) == flow.conditions.size())
            fitting << flow;
    }
    return fitting.isEmpty() ? unconditional : fitting;
}

} // namespace quvex::admin
