#pragma once

/// Sales and heat-treatment contracts.
namespace quvex::sales {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::sales
