/*
 * Registers the windows of the whole module with the shell, the small lists through their own
 * functions and the larger windows one by one.
 */
#include "basedata/module.h"

#include "basedata/area/area_list.h"
#include "basedata/company/employee_list.h"
#include "basedata/company/org_list.h"
#include "basedata/customer/customer_list.h"
#include "basedata/lists/lists.h"
#include "basedata/pricing/pricing_windows.h"
#include "basedata/steel/steel_list.h"
#include "basedata/supplier/supplier_list.h"
#include "platform/ui/form_registry.h"

namespace quvex::basedata {

// A new window needs a line here, or in one of the three list functions, before the shell can open
// it by name. The string is that name. The compiler does not compare it with the class beside it.
void registerWindows()
{
    registerNameLists();
    registerSimpleLists();
    registerTreeLists();
    registerForm<TFrm_Org_List>("TFrm_Org_List");
    registerForm<TFrm_Employee_List>("TFrm_Employee_List");
    registerForm<TFrm_Area_List>("TFrm_Area_List");
    registerForm<TFrm_Steel_List>("TFrm_Steel_List");
    registerForm<TFrm_Customer_List>("TFrm_Customer_List");
    registerForm<TFrm_Supplier_List>("TFrm_Supplier_List");

    // The windows for pricing rules.
    registerForm<TFrm_Sales_Price>("TFrm_Sales_Price");
    registerForm<TFrm_Sales_LowPrice>("TFrm_Sales_LowPrice");
    registerForm<TFrm_Size_Margin>("TFrm_Size_Margin");
    registerForm<TFrm_Sales_Tolerance>("TFrm_Sales_Tolerance");
    registerForm<TFrm_Steel_LowThick>("TFrm_Steel_LowThick");
}

} // namespace quvex::basedata
