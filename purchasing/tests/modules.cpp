/*
 * Constructs one global that hands the purchasing registerWindows to the test support.
 */
#include "purchasing/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::purchasing::registerWindows};

} // namespace
