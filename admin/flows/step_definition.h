#pragma once

#include <QList>
#include <QString>

namespace quvex::admin {

inline constexpr char SubmitterStepName[] = "提交人";

/// SS_Flow_Node.ConfirmType
namespace approver_kind {
inline constexpr char Submitter[] = "自定义审批人";
inline constexpr char Fixed[] = "固定审批人";
} // namespace approver_kind

struct StepPerson
{
    QString code;
    QString name;
};

/// A row of SS_Flow_Node with its people.
struct StepDefinition
{
    qint64 id = 0; ///< 0 until it is stored.
    int sort = 0;
    QString name = {};
    QString remark = {};
    QString kind = approver_kind::Fixed;
    int needed = 1;
    bool mayDecideAhead = false;
    bool deputiesAlongside = false;
    bool notifies = true;
    QList<StepPerson> approvers = {};
    QList<StepPerson> deputies = {};
};

/// Why the step cannot be saved; empty when it can.
QString faultOf(const StepDefinition &step);

} // namespace quvex::admin
