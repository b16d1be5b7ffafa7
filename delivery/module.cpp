#include "delivery/module.h"

namespace quvex::delivery {

void registerWindows() {}

} // namespace quvex::delivery
