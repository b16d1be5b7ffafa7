/*
 * Fills the form registry with the windows of this module, pairing a class with the text under
 * which it is opened. It creates no window itself; it has to run before the shell asks for one of
 * these names.
 */
#include "finance/module.h"

#include "finance/allocation/ar_account_receipt2.h"
#include "finance/allocation/entry_windows.h"
#include "finance/ledger/ar_account_init.h"
#include "finance/ledger/ar_change_cust.h"
#include "finance/ledger/ledgers.h"
#include "finance/query/booking_queries.h"
#include "finance/query/month_reports.h"
#include "finance/statement/ar_account_chkreport.h"
#include "platform/ui/form_registry.h"

namespace quvex::finance {

void registerWindows()
{
    // The texts are keys matched at run time, so the compiler does not notice a misspelt one.
    // Renaming a class leaves its key as it is, and a new window cannot be opened by name until it
    // has a line here.
    registerForm<TFrm_Account_ChkReport>("TFrm_Account_ChkReport");
    registerForm<TFrm_Account_Init>("TFrm_Account_Init");
    registerForm<TFrm_Account_List>("TFrm_Account_List");
    registerForm<TFrm_Account_Receipt>("TFrm_Account_Receipt");
    registerForm<TFrm_Account_Receipt2>("TFrm_Account_Receipt2");
    registerForm<TFrm_Account_Receipt_Qry>("TFrm_Account_Receipt_Qry");
    registerForm<TFrm_Account_Rpt>("TFrm_Account_Rpt");
    registerForm<TFrm_Account_Tax_Qry>("TFrm_Account_Tax_Qry");
    registerForm<TFrm_Account_Tax_Receipt>("TFrm_Account_Tax_Receipt");
    registerForm<TFrm_Change_Cust>("TFrm_Change_Cust");
    registerForm<TFrm_Payable_List>("TFrm_Payable_List");
    registerForm<TFrm_Payable_Receipt>("TFrm_Payable_Receipt");
    registerForm<TFrm_Payable_Receipt_Qry>("TFrm_Payable_Receipt_Qry");
    registerForm<TFrm_Payable_Rpt>("TFrm_Payable_Rpt");
    registerForm<TFrm_Tax_Rpt>("TFrm_Tax_Rpt");
}

} // namespace quvex::finance
