#pragma once

/// Organisations, people, partners, steels and the pricing rules.
namespace quvex::basedata {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::basedata
