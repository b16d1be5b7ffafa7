/*
 * Hands the finance module's window registration to the test support at program start.
 */
#include "finance/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::finance::registerWindows};

} // namespace
