#pragma once

/// Processing orders, their completion, and piece-work.
namespace quvex::production {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::production
