#pragma once

/// Users, rights and the approval workflow.
namespace quvex::admin {

/// Makes the module's form classes known to the shell, which opens them by name.
void registerWindows();

} // namespace quvex::admin
