#pragma once

#include <functional>

namespace quvex {

using Handler = std::function<void()>;

/// The one place where exceptions stop on their way back into Qt. An error is shown in a box; `Abort` passes in
/// silence. Returns whether `work` ran to its end. The kit runs every handler that it is given through this.
bool guarded(const Handler &work);

} // namespace quvex
