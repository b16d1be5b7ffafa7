#include "basedata/module.h"

#include "basedata/pricing/pricing_windows.h"
#include "platform/ui/form_registry.h"

namespace quvex::basedata {

void registerWindows()
{
    registerForm<TFrm_Sales_Price>("TFrm_Sales_Price");
    registerForm<TFrm_Sales_LowPrice>("TFrm_Sales_LowPrice");
    registerForm<TFrm_Size_Margin>("TFrm_Size_Margin");
    registerForm<TFrm_Sales_Tolerance>("TFrm_Sales_Tolerance");
    registerForm<TFrm_Steel_LowThick>("TFrm_Steel_LowThick");
}

} // namespace quvex::basedata
