#pragma once

#include "platform/ui/form.h"

namespace quvex::sales {

/// Makes a new draft from any contract, for a repeat order.
class TFrm_Quotation_Copy : public Form
{
public:
    explicit TFrm_Quotation_Copy(QWidget *owner);

private:
    void copy();

    Edit *edtBillNo = edit("edtBillNo", "原合同号")->upperCase()->maxChars(50)->chars(28);
};

} // namespace quvex::sales
