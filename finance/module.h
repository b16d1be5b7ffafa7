#pragma once

/// Receivables, invoices and payables.
namespace quvex::finance {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::finance
