/*
 * Gives the sales tests their start-up steps: registering the sales windows and setting OrderRpt2
 * as sheet printer.
 */
#include "production/sheets/order_rpt.h"
#include "sales/booking/booking.h"
#include "sales/module.h"
#include "tests/support/clerk.h"

namespace {

const quvex::test::UsesModules modules{quvex::sales::registerWindows,
                                       [] { quvex::sales::setSheetPrinter(quvex::production::OrderRpt2); }};

} // namespace
