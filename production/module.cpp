#include "production/module.h"

namespace quvex::production {

void registerWindows() {}

} // namespace quvex::production
