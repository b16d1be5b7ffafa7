#include "sales/module.h"

namespace quvex::sales {

void registerWindows() {}

} // namespace quvex::sales
