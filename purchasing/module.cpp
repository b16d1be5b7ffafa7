#include "purchasing/module.h"

namespace quvex::purchasing {

void registerWindows() {}

} // namespace quvex::purchasing
