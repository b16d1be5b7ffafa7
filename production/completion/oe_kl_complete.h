#pragma once

#include "production/completion/completion_window.h"

namespace quvex::production {

/// Weighs the blocks that are sold by gross weight as they come from the saw.
class TFrm_KL_Complete : public CompletionWindow
{
public:
    explicit TFrm_KL_Complete(QWidget *owner)
        : CompletionWindow(owner, "Frm_KL_Complete", "开料过磅核销", Stage::Cutting)
    {
        start();
    }
};

} // namespace quvex::production
