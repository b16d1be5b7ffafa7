/*
 * Runs the registrations of the account, rights and flow windows in turn, so that callers need
 * just one.
 */
#include "admin/module.h"

#include "admin/flows/flow_windows.h"
#include "admin/rights/rights_windows.h"

namespace quvex::admin {

void registerWindows()
{
    registerAccountLists();
    registerPasswordDialogs();
    registerCatalogues();
    registerGrantEditors();
    registerGrantReport();
    registerFlowCatalogue();
    registerFormFlowConfig();
}

} // namespace quvex::admin
