/*
 * Calls the registration of the shell and of each module in turn, then links two of them.
 */
#include "shell/entry/modules.h"

#include "admin/module.h"
#include "basedata/module.h"
#include "delivery/module.h"
#include "finance/module.h"
#include "production/module.h"
#include "production/sheets/order_rpt.h"
#include "purchasing/module.h"
#include "sales/booking/booking.h"
#include "sales/module.h"
#include "shell/main/main_window.h"

namespace quvex {

void registerModules()
{
    registerShellWindows();
    admin::registerWindows();
    basedata::registerWindows();
    sales::registerWindows();
    production::registerWindows();
    delivery::registerWindows();
    finance::registerWindows();
    purchasing::registerWindows();

    // Sales receives production's function as a value and calls it through that, without naming
    // the production module at the call.
    sales::setSheetPrinter(production::OrderRpt2);
}

} // namespace quvex
