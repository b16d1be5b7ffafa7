#include "production/module.h"

#include "platform/ui/form_registry.h"
#include "production/sheets/oe_order_print.h"

namespace quvex::production {

void registerWindows()
{
    registerForm<TFrm_Order_Print>("TFrm_Order_Print");
}

} // namespace quvex::production
