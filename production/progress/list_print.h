#pragma once

#include "platform/data/memory_table.h"
#include "platform/ui/grid/data_grid.h"
#include "shell/print/print_job.h"
#include "shell/session/session.h"

namespace quvex::production {

/// Previews the rows that the grid shows, in its order. An empty list prints nothing.
inline void printShownRows(PrintJob &job, const DataGrid *grid, const QString &exportName)
{
    if (grid->shownRowCount() == 0)
        return;
    MemoryTable shown;
    grid->copyShownRowsTo(shown);
    job.setDataset("frxDBDataset1", shown);
    job.variables["PrintBy"] = session().empName;
    job.print({.lineCount = shown.rowCount()}, {.exportName = exportName});
}

} // namespace quvex::production
