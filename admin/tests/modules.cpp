/*
 * Hands the admin windows' registration function to the test support during static initialization.
 */
#include "admin/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::admin::registerWindows};

} // namespace
