#include "basedata/module.h"

namespace quvex::basedata {

void registerWindows() {}

} // namespace quvex::basedata
