#pragma once

#include <QList>
#include <QString>

class QWidget;

/// The windows in which an administrator defines approval flows and binds them to bills. See docs/workflow.md.
namespace quvex::admin {

void registerFlowCatalogue();
void registerFormFlowConfig();

struct TWorkFlowRD
{
    qint64 id = 0;
    QString name;
};

/// The enabled flows that the user chose, in the list's order; none after a cancel.
QList<TWorkFlowRD> SelectWorkFlow(QWidget *owner);

/// Edits the name and the steps of a flow. One that `isNew` is not left without asking.
void EditWorkFlow(QWidget *owner, qint64 flowId, bool isNew);

/// Edits the conditions of a form flow. False, without a window, when the class is no bill-entry window.
bool ShowWorkFlowCondList(QWidget *owner, const QString &formClassName, qint64 formFlowId);

} // namespace quvex::admin
