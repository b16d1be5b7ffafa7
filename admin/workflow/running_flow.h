#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

/// The flow of one submitted bill, and what an employee may do in it.
namespace quvex::admin {

struct BillKind;

/// A row of SS_BillFlow_List.
struct RunningFlow
{
    qint64 wfid = 0;
    qint64 flowId = 0; ///< Its definition; 0 for a plain confirmation.
    QString name;
    QString description;
    bool finished = false;
    int process = 0; ///< The number of the step at which the bill stands.
    QString table;
    QString numberField;
    QString billNo;
    QString billType;

    bool exists() const { return wfid != 0; }
    bool hasSteps() const { return flowId > 0; }
    /// Throws Error unless the stored names are those of a bill table.
    const BillKind &kind() const;
    /// The refusal for whoever comes after another user's decision.
    QString decidedText() const { return billType + "【" + billNo + "】状态已改变,请刷新重试..."; }
};

/// A row of SS_BillFlow_Confirm.
struct FlowPerson
{
    enum State { Pending, Approved, Rejected, Voided };

    QString code;
    QString name = {};
    bool isDeputy = false;
    int state = Pending;
    QString opinion = {};
    QDateTime time = {};

    QString stateText() const;
};

/// A node of the definition, with the people that were copied for this bill.
struct FlowStep
{
    qint64 nodeId = 0;
    int sort = 0;
    QString name = {};
    bool mayDecideAhead = false;
    bool deputiesDecide = false;
    QList<FlowPerson> people = {};
};

/// It does not exist when there is no such row.
RunningFlow readRunningFlow(qint64 wfid);
QList<FlowStep> readSteps(const RunningFlow &flow);
/// Whether the flow exists and still has a step after the submitter's.
bool hasApprovers(qint64 wfid);

struct ApprovalRights
{
    bool decides = false;     ///< May approve or reject.
    bool choosesStep = false; ///< May decide ahead, and so has to say for which step an approval counts.
    bool terminates = false;  ///< Submitted the bill, and may take it back.
};

/// The server checks the same again, in V_BillFlow_Decider.
ApprovalRights approvalRights(const QList<FlowStep> &steps, int process, const QString &billState,
                              const QString &empCode);

/// The steps from the current one on in which the employee takes part.
QList<FlowStep> ownSteps(const QList<FlowStep> &steps, int process, const QString &empCode);

} // namespace quvex::admin
