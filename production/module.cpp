/*
 * Ties each window class of the module to the text by which it can be opened. The classes declared
 * in headers are registered here directly, and the parameter lists register themselves through a
 * function of their own.
 */
#include "production/module.h"

#include "platform/ui/form_registry.h"
#include "production/completion/completion_query.h"
#include "production/completion/oe_kl_complete.h"
#include "production/completion/oe_order_complete.h"
#include "production/completion/oe_order_difference.h"
#include "production/piecework/barcode_print.h"
#include "production/piecework/parameter_lists.h"
#include "production/piecework/process_data.h"
#include "production/piecework/process_list.h"
#include "production/progress/oe_order_qry.h"
#include "production/progress/oe_order_uncomp.h"
#include "production/progress/oe_prod_amt.h"
#include "production/sheets/oe_order_print.h"
#include "production/wages/wage_list.h"

namespace quvex::production {

void registerWindows()
{
    // The text is the key, and it repeats the class name with its leading T. The name that the
    // constructor passes to its base, \"Frm_Order_Complete\", lacks the T and does not serve here.
    registerForm<TFrm_Order_Complete>("TFrm_Order_Complete");
    registerForm<TFrm_KL_Complete>("TFrm_KL_Complete");
    registerForm<TFrm_Order_Complete_Qry>("TFrm_Order_Complete_Qry");
    registerForm<TFrm_KL_Complete_Qry>("TFrm_KL_Complete_Qry");
    registerForm<TFrm_Order_Difference>("TFrm_Order_Difference");
    registerForm<TFrm_Order_Qry>("TFrm_Order_Qry");
    registerForm<TFrm_Order_UnComp>("TFrm_Order_UnComp");
    registerForm<TFrm_Prod_Amt>("TFrm_Prod_Amt");
    registerForm<TFrm_Order_Print>("TFrm_Order_Print");

    // These classes are local to their source file, so their types cannot be named here.
    registerParameterLists();
    registerForm<TFrm_Process_List>("TFrm_Process_List");
    registerForm<TFrm_Barcode_Print>("TFrm_Barcode_Print");
    registerForm<TFrm_Process_Data>("TFrm_Process_Data");
    registerForm<TFrm_Wage_List>("TFrm_Wage_List");
}

} // namespace quvex::production
