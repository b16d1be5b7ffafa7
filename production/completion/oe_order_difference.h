#pragma once

#include "shell/base/frm_base.h"

namespace quvex::production {

/// By how many per cent a weighed weight may differ from the theoretical one; Fn_Complete_Refusal applies the rules.
class TFrm_Order_Difference : public TFrm_Base
{
public:
    explicit TFrm_Order_Difference(QWidget *owner);

private:
    void checkBeforeSave() override;
    NamedValues valuesToSave() const override;

    Combo *cbbSalesType = combo("cbbSalesType", "销售类型");
    Combo *cbbSteelCode = combo("cbbSteelCode", "钢种编码");
    Edit *edtPieceBegin = numberEdit("edtPieceBegin", "单重", keys::signedDecimal)->required();
    Edit *edtPieceEnd = numberEdit("edtPieceEnd", "至", keys::signedDecimal)->required()->unit("Kg");
    Edit *edtRangBegin = numberEdit("edtRangBegin", "允许误差", keys::signedDecimal)->required();
    Edit *edtRangEnd = numberEdit("edtRangEnd", "至", keys::signedDecimal)->required()->unit("%");
};

} // namespace quvex::production
