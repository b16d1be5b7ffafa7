#pragma once

#include "admin/flows/step_definition.h"
#include "platform/core/errors.h"
#include "platform/ui/messages.h"
#include "shell/helpers/sql.h"

/// The definitions of flows. Each write is one transaction, and throws when it fails or is refused.
namespace quvex::admin {

/// Runs `work`; its failure ends the command with an error box of `failure` and the reason.
template <class Work>
auto orRefuseWith(const QString &failure, Work work)
{
    try {
        return work();
    } catch (const Error &error) {
        refuseWithError(failure + "\n" + error.message());
    }
}

/// The folders, under a root with the Id 0.
Sql foldersSql();
void deleteFolder(qint64 id);

/// The rows of SS_Flow_List that satisfy `where`, also as WFID, WFName and WFState.
Sql flowsSql(const Sql &where);
/// Makes the flow with its submitter's step, and returns its id.
qint64 addFlow(qint64 folderId, const QString &name, bool enabled, const QString &remark);
/// With its steps and its bindings to windows. Refused while bills are being approved in it.
void deleteFlow(qint64 id);

/// The steps in their order; People is the number of their approvers and deputies, as a text.
Sql stepsSql(qint64 flowId);
Sql stepPeopleSql(qint64 stepId, bool deputies);
int nextStepSort(qint64 flowId);
/// A new step goes to the end. Returns the step's id.
qint64 saveStep(qint64 flowId, const StepDefinition &step);
/// A running bill knows its place by the number of its step, so these two refuse the steps of such a bill.
void deleteStep(qint64 id);
/// Swaps the step with the one before (-1) or after (1) it.
void moveStep(qint64 id, int by);

/// With its conditions.
void deleteFormFlow(qint64 id);

} // namespace quvex::admin
