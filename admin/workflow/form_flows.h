#pragma once

#include <QList>
#include <QStringList>

namespace quvex {
class Form;
}

/// The flows that are bound to a bill-entry window, and the conditions under which each of them serves a bill.
namespace quvex::admin {

/// A row of SS_FrmFlow_Line.
struct FlowCondition
{
    QString controlName; ///< An attribute of the submitter, a published "_" property of the form, or a control.
    QString property;    ///< Of the control.
    QString dataType;
    QString operatorText;
    QString value;
};

/// A row of SS_FrmFlow_Head.
struct FormFlow
{
    qint64 id = 0;
    qint64 flowId = 0;
    QString name;
    QString remark;
    QList<FlowCondition> conditions = {};
};

/// The names by which a condition tests the signed-in employee.
QStringList submitterAttributes();

/// Whatever cannot be read or converted makes the condition false; only a "_" property that the form does not publish
/// throws.
bool MatchFlowCondition(const Form &form, const FlowCondition &condition);

/// The form flows of the window whose flow is enabled, by priority. When they cannot be read this refuses: to take that
/// for "no flows" could approve a bill that nobody has seen.
QList<FormFlow> loadFormFlows(const Form &form);

/// Whether one of them has no conditions, or any single condition holds.
bool HasMatchingFormFlow(const Form &form);

/// Those whose conditions all hold or, only when there is none, those without conditions.
QList<FormFlow> fittingFormFlows(const Form &form, const QList<FormFlow> &flows);

} // namespace quvex::admin
