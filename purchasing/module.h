#pragma once

/// Purchasing, outsourced processing and the steel stock.
namespace quvex::purchasing {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::purchasing
