#pragma once

#include "admin/workflow/running_flow.h"
#include "platform/data/memory_table.h"
#include "platform/ui/form.h"

namespace quvex {
class DataGrid;
}

namespace quvex::admin {

/// What the flow view and the approval dialog both show: the heading of a running flow, and a list in which each step
/// is followed by its people.
class FlowWindow : public Form
{
protected:
    FlowWindow(QWidget *owner, const QString &name, const RunningFlow &flow);

    LayoutItem headingAndList();
    /// A read-only box that shows `text`.
    Edit *display(const QString &name, const QString &caption, const QString &text = {});

    const RunningFlow m_flow;
    const QList<FlowStep> m_steps;
    DataGrid *tview;

private:
    void listStep(const FlowStep &step);

    MemoryTable m_rows;
};

} // namespace quvex::admin
