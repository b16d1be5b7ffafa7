#pragma once

#include "tests/support/ui_driver.h"

namespace quvex::bench {

/// Brings a window that has just opened to its default rows, painted: one that is still empty has its query button
/// pressed. Returns how many rows its grids show.
int showDefaultRows(test::Window &window);

} // namespace quvex::bench
