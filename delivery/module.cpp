#include "delivery/module.h"

#include "delivery/certificates/qc_certificate_report.h"
#include "delivery/defects/qc_defective_confirm.h"
#include "delivery/defects/qc_defective_input.h"
#include "delivery/defects/qc_defective_qry.h"
#include "delivery/hand/dv_delivery_hand_confirm.h"
#include "delivery/hand/dv_delivery_hand_input.h"
#include "delivery/inspection/qc_check_report.h"
#include "delivery/labels/qc_label_print.h"
#include "platform/ui/form_registry.h"

namespace quvex::delivery {

void registerWindows()
{
    registerForm<TFrm_Delivery_Hand_Input>("TFrm_Delivery_Hand_Input");
    registerForm<TFrm_Delivery_Hand_Confirm>("TFrm_Delivery_Hand_Confirm");
    registerForm<TFrm_Defective_Input>("TFrm_Defective_Input");
    registerForm<TFrm_Defective_Confirm>("TFrm_Defective_Confirm");
    registerForm<TFrm_Defective_Qry>("TFrm_Defective_Qry");
    registerForm<TFrm_Certificate_Report>("TFrm_Certificate_Report");
    registerForm<TFrm_Check_Report>("TFrm_Check_Report");
    registerForm<TFrm_Label_Print>("TFrm_Label_Print");
}

} // namespace quvex::delivery
