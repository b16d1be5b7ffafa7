/*
 * Checks a step in a fixed order and gives back the first fault found, as text for the user.
 * Position decides the kind of approver: step 1 takes the submitter, later steps a fixed list.
 */
#include "admin/flows/step_definition.h"

#include <algorithm>

namespace quvex::admin {

QString faultOf(const StepDefinition &step)
{
    if (step.needed < 1)
        return "必需的审批人数必需大于0！";
    if (step.kind.trimmed().isEmpty())
        return "请选择审批人类型！";
    if (step.sort == 1 && step.kind != approver_kind::Submitter)
        return "流程第一节点提交人审批人类型只能选择【自定义审批人】！";
    if (step.sort > 1 && step.kind != approver_kind::Fixed)
        return "流程审批节点审批人类型只能选择【固定审批人】！";

    const qsizetype chosen = step.approvers.size();
    if (step.kind == approver_kind::Fixed && chosen == 0)
        return "选择了固定审批人，必需选择一位审批人！";
    // With needed 3 and one approver chosen, the message asks for 3 - 1 = 2 more.
    if (step.kind == approver_kind::Fixed && chosen < step.needed)
        return QString("选择了固定审批人，且必需审批人数为：%1位\r\r但已选审批人数只有：%2\r\r请至少再添加%3位审批人!")
            .arg(step.needed)
            .arg(chosen)
            .arg(step.needed - chosen);

    for (const StepPerson &deputy : step.deputies) {
        if (std::ranges::count(step.approvers, deputy.code, &StepPerson::code) > 0)
            return "【" + deputy.code + "】代理审批人和固定审批人列表不能同时存在！";
    }
    return {};
}

} // namespace quvex::admin
