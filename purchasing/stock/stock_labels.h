#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/print/print_job.h"

namespace quvex::purchasing {

/// Prints the labels that go onto the pieces of a window's list: of the focused one, or of all in the list's order,
/// whatever its find panel hides.
class StockLabels
{
public:
    explicit StockLabels(Form &form);

    /// Asks which pieces, starting from the last answer, and shows their labels.
    void print(const DataGrid &pieces);
    void proposeFocusedPiece();
    void designOn(QWidget *control) { m_job.designOn(control); }

private:
    RadioGroup *m_scope;
    QWidget *m_panel;
    PrintJob m_job{"ivlabel"};
};

} // namespace quvex::purchasing
