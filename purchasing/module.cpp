/*
 * Enters the module's windows in the form registry, each under a text equal to its class name. It
 * only makes them known and creates none of them here. The template arguments need the class
 * declarations, so a further window takes both its header above and a line in the function.
 */
#include "purchasing/module.h"

#include "platform/ui/form_registry.h"
#include "purchasing/contract/po_purchase_input.h"
#include "purchasing/contract/purchase_lists.h"
#include "purchasing/costing/cost_reports.h"
#include "purchasing/costing/steel_init.h"
#include "purchasing/costing/steel_loss.h"
#include "purchasing/outsourcing/ap_order_out_input.h"
#include "purchasing/outsourcing/outsourcing_lists.h"
#include "purchasing/receipt/steel_in.h"
#include "purchasing/stock/piece_lists.h"
#include "purchasing/stock/steel_count.h"
#include "purchasing/stock/steel_out_qry.h"

namespace quvex::purchasing {

void registerWindows()
{
    // The text is the key by which a window is asked for, and the compiler does not compare it
    // with the class. After renaming a class, the old text still compiles, so whoever opens the
    // window by name decides whether the text may change.
    registerForm<TFrm_Purchase_Input>("TFrm_Purchase_Input");
    registerForm<TFrm_Purchase_Confirm>("TFrm_Purchase_Confirm");
    registerForm<TFrm_Purchase_Qry>("TFrm_Purchase_Qry");
    registerForm<TFrm_Purchase_Print>("TFrm_Purchase_Print");

    registerForm<TFrm_Order_Out_Input>("TFrm_Order_Out_Input");
    registerForm<TFrm_Order_Out_Confirm>("TFrm_Order_Out_Confirm");
    registerForm<TFrm_Order_Out_Qry>("TFrm_Order_Out_Qry");
    registerForm<TFrm_Order_Out_Return>("TFrm_Order_Out_Return");
    registerForm<TFrm_Order_Out_ReturnQry>("TFrm_Order_Out_ReturnQry");

    registerForm<TFrm_Steel_In>("TFrm_Steel_In");
    registerForm<TFrm_Steel_In_Confirm>("TFrm_Steel_In_Confirm");
    registerForm<TFrm_Steel_In_Qry>("TFrm_Steel_In_Qry");
    registerForm<TFrm_Steel_On_Hand>("TFrm_Steel_On_Hand");
    registerForm<TFrm_Steel_Out_Qry>("TFrm_Steel_Out_Qry");
    registerForm<TFrm_Steel_Count>("TFrm_Steel_Count");
    registerForm<TFrm_Steel_Init>("TFrm_Steel_Init");
    registerForm<TFrm_Steel_Loss>("TFrm_Steel_Loss");
    registerForm<TFrm_Steel_Price>("TFrm_Steel_Price");
    registerForm<TFrm_Steel_Profit>("TFrm_Steel_Profit");
}

} // namespace quvex::purchasing
