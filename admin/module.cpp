#include "admin/module.h"

namespace quvex::admin {

void registerWindows() {}

} // namespace quvex::admin
