/*
 * Passes production's registerWindows to a namespace-scope UsesModules object for the tests.
 */
#include "production/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::production::registerWindows};

} // namespace
