/*
 * Hands the windows of basedata to the test support during static initialisation.
 */
#include "basedata/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::basedata::registerWindows};

} // namespace
