#pragma once

#include "platform/ui/form.h"

namespace quvex {

/// Lists the optional functions and marks those that this version has. Nothing reads the list.
class TFrm_Version : public Form
{
public:
    explicit TFrm_Version(QWidget *owner);
};

} // namespace quvex
