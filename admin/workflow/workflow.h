#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace quvex {
class Form;
}

/// What the bills ask of the approval workflow. `wfid` is a bill head's FlowId: the Id of its row in SS_BillFlow_List.
/// See docs/workflow.md.
namespace quvex::admin {

struct BillKind;

/// SS_Menu_List.FlowType: what becomes of a bill that no flow fits.
enum class FlowType { ApproveAtOnce, AwaitConfirmation, Refuse };
/// SS_Menu_List.FlowSelect: which flow is taken when several fit.
enum class FlowSelect { ByPriority, BySubmitter };

/// Puts a bill into the flow whose conditions hold for `form`, or treats it as the form's FlowType says.
/// After false, or an Abort, nothing has changed and the user has been told or has cancelled.
bool SubmitBillToFlow(Form &form, const BillKind &kind, const QString &number, const QString &title = {});

/// Deletes the running flow with all its records and makes its bill a draft again. True also when there is no such
/// flow; false, after showing why, when it fails or the bill has been approved meanwhile.
bool WithdrawBillFlow(qint64 wfid);

struct Decision
{
    bool isFinalConfirm = false; ///< The bill is now approved.
    bool isReject = false;       ///< It was rejected, or its flow terminated.
};

/// Lets the signed-in employee decide in the approval dialog; a plain confirmation is given at once.
/// Nothing when no decision was stored.
std::optional<Decision> ConfirmBill(QWidget *owner, qint64 wfid);

/// The steps of a running flow with their people and decisions, read-only.
void ShowBillFlowView(QWidget *owner, qint64 wfid);
/// Every decision taken in it, also those that a rejection has voided.
void ShowConfirmHistory(QWidget *owner, qint64 wfid);

} // namespace quvex::admin
