#pragma once

#include "platform/ui/grid/data_grid.h"

namespace quvex::production {

GridColumns machineColumns();

/// Machines, steel factors, piece rates and shifts.
void registerParameterLists();

} // namespace quvex::production
