#include "sales/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::sales::registerWindows};

} // namespace
