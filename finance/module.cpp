#include "finance/module.h"

namespace quvex::finance {

void registerWindows() {}

} // namespace quvex::finance
