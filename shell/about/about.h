/*
 * Declares the About window, whose content is set at construction.
 */
#pragma once

#include "platform/ui/form.h"

namespace quvex {

class TFrmAbout : public Form
{
public:
    explicit TFrmAbout(QWidget *owner);
};

} // namespace quvex
