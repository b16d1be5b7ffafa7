#pragma once

#include "admin/workflow/form_flows.h"

#include <optional>

class QWidget;

namespace quvex::admin {

struct FlowChoice
{
    qint64 flowId = 0; ///< SS_Flow_List; 0 is a plain confirmation.
    QString name;
    QString description;
};

/// Lets the submitter choose among the candidates and describe the bill's flow; a single one is taken without asking.
/// A `title` goes before any description. Nothing when the user cancels.
std::optional<FlowChoice> SelectBillWorkFlow(QWidget *owner, const QList<FormFlow> &candidates, const QString &title);

} // namespace quvex::admin
