/*
 * Registers the form classes of the sales module, each under a text equal to its class name.
 */
#include "sales/module.h"

#include "platform/ui/form_registry.h"
#include "sales/approval/op_quotation_confirm.h"
#include "sales/approval/op_quotation_hot_confirm.h"
#include "sales/booking/op_quotation_booked.h"
#include "sales/booking/op_quotation_booked_qry.h"
#include "sales/contract/op_quotation_hot_input.h"
#include "sales/contract/op_quotation_input.h"
#include "sales/dialogs/op_quotation_copy.h"
#include "sales/print/op_quotation_print.h"
#include "sales/returns/op_quotation_return.h"

namespace quvex::sales {

void registerWindows()
{
    // The text is the key by which the shell finds the form, and the compiler does not compare it
    // with the class. When a class is renamed, its text and whatever opens the form by that name
    // have to change together, and a misspelt key still compiles.
    registerForm<TFrm_Quotation_Input>("TFrm_Quotation_Input");
    registerForm<TFrm_Quotation_Hot_Input>("TFrm_Quotation_Hot_Input");
    registerForm<TFrm_Quotation_Confirm>("TFrm_Quotation_Confirm");
    registerForm<TFrm_Quotation_Hot_Confirm>("TFrm_Quotation_Hot_Confirm");
    registerForm<TFrm_Quotation_Booked>("TFrm_Quotation_Booked");
    registerForm<TFrm_Quotation_Booked_Qry>("TFrm_Quotation_Booked_Qry");
    registerForm<TFrm_Quotation_Copy>("TFrm_Quotation_Copy");
    registerForm<TFrm_Quotation_Print>("TFrm_Quotation_Print");
    registerForm<TFrm_Quotation_Return>("TFrm_Quotation_Return");
}

} // namespace quvex::sales
