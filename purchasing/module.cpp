#include "purchasing/module.h"

#include "platform/ui/form_registry.h"
#include "purchasing/contract/po_purchase_input.h"
#include "purchasing/contract/purchase_lists.h"
#include "purchasing/outsourcing/ap_order_out_input.h"
#include "purchasing/outsourcing/outsourcing_lists.h"

namespace quvex::purchasing {

void registerWindows()
{
    registerForm<TFrm_Purchase_Input>("TFrm_Purchase_Input");
    registerForm<TFrm_Purchase_Confirm>("TFrm_Purchase_Confirm");
    registerForm<TFrm_Purchase_Qry>("TFrm_Purchase_Qry");
    registerForm<TFrm_Purchase_Print>("TFrm_Purchase_Print");

    registerForm<TFrm_Order_Out_Input>("TFrm_Order_Out_Input");
    registerForm<TFrm_Order_Out_Confirm>("TFrm_Order_Out_Confirm");
    registerForm<TFrm_Order_Out_Qry>("TFrm_Order_Out_Qry");
    registerForm<TFrm_Order_Out_Return>("TFrm_Order_Out_Return");
    registerForm<TFrm_Order_Out_ReturnQry>("TFrm_Order_Out_ReturnQry");
}

} // namespace quvex::purchasing
