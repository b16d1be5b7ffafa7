/*
 * Hands the delivery module's form classes to the form registry, one call for a class, each under
 * a text equal to the class name. No window is opened here.
 */
#include "delivery/module.h"

#include "delivery/certificates/qc_certificate_report.h"
#include "delivery/defects/qc_defective_confirm.h"
#include "delivery/defects/qc_defective_input.h"
#include "delivery/defects/qc_defective_qry.h"
#include "delivery/hand/dv_delivery_hand_confirm.h"
#include "delivery/hand/dv_delivery_hand_input.h"
#include "delivery/inspection/qc_check_report.h"
#include "delivery/labels/qc_label_print.h"
#include "delivery/making/dv_delivery_make.h"
#include "delivery/note/dv_delivery_print.h"
#include "delivery/queries/dv_delivery_driver.h"
#include "delivery/queries/dv_delivery_print_log.h"
#include "delivery/queries/dv_delivery_qry.h"
#include "delivery/queries/dv_kuaidi_qry.h"
#include "delivery/receipt/dv_delivery_receive.h"
#include "platform/ui/form_registry.h"

namespace quvex::delivery {

// The compiler checks the class but not the text: a mistyped text still builds, and the window is
// then registered under a name nobody asks for. Renaming a class does not change its text, so
// change a text only together with whatever opens the window by it.
void registerWindows()
{
    // The classes named here come from the headers included above, so a new window needs both an
    // include and a call.
    registerForm<TFrm_Delivery_Hand_Input>("TFrm_Delivery_Hand_Input");
    registerForm<TFrm_Delivery_Hand_Confirm>("TFrm_Delivery_Hand_Confirm");
    registerForm<TFrm_Defective_Input>("TFrm_Defective_Input");
    registerForm<TFrm_Defective_Confirm>("TFrm_Defective_Confirm");
    registerForm<TFrm_Defective_Qry>("TFrm_Defective_Qry");
    registerForm<TFrm_Certificate_Report>("TFrm_Certificate_Report");
    registerForm<TFrm_Check_Report>("TFrm_Check_Report");
    registerForm<TFrm_Label_Print>("TFrm_Label_Print");
    registerForm<TFrm_Delivery_Make>("TFrm_Delivery_Make");
    registerForm<TFrm_Delivery_Print>("TFrm_Delivery_Print");
    registerForm<TFrm_Delivery_Print_Log>("TFrm_Delivery_Print_Log");
    registerForm<TFrm_Delivery_Qry>("TFrm_Delivery_Qry");
    registerForm<TFrm_Delivery_Receive>("TFrm_Delivery_Receive");
    registerForm<TFrm_Delivery_Driver>("TFrm_Delivery_Driver");
    registerForm<TFrm_Kuaidi_Qry>("TFrm_Kuaidi_Qry");
}

} // namespace quvex::delivery
