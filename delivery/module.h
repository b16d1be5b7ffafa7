#pragma once

/// Delivery notes and quality documents.
namespace quvex::delivery {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::delivery
