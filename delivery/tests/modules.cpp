/*
 * Hands the registration of the delivery windows to the test support at program start.
 */
#include "delivery/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::delivery::registerWindows};

} // namespace
