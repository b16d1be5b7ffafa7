#pragma once

namespace quvex {

/// Registers the windows of the shell and of every business module, and connects the modules that call a later one.
void registerModules();

} // namespace quvex
