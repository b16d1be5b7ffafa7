#include "delivery/module.h"

#include "delivery/labels/qc_label_print.h"
#include "platform/ui/form_registry.h"

namespace quvex::delivery {

void registerWindows()
{
    registerForm<TFrm_Label_Print>("TFrm_Label_Print");
}

} // namespace quvex::delivery
