#pragma once

#include "platform/ui/grid/data_grid.h"

namespace quvex::delivery {

/// The columns of a note's lines, all read-only.
GridColumns noteLineColumns();

/// Shows the columns that depend on the note: its customer's own attributes, and the item name of a hand-made one.
void showColumnsOf(const DataRow &note, DataGrid *lines);

/// Red for a note that is void.
CellLook noteLook(const DataRow &note);

} // namespace quvex::delivery
