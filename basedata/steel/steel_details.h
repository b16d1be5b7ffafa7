#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The standard composition and hardness of one grade, which the material certificates print.
class TFrm_Steel_Element : public TFrm_Base
{
public:
    TFrm_Steel_Element(QWidget *owner, qint64 SteelId, const QString &SteelName);

private:
    void checkBeforeSave() override;

    Combo *cbbElement = combo("cbbElement", "钢种元素")->pickOnly()->required();
    Edit *edtValue = edit("edtValue", "标准值")->required()->hint("如 0.35、0.28-0.40 或 ≤0.03");
};

/// The thicknesses in which one grade is stocked, and how much thicker the plates really are.
class TFrm_Steel_Thick : public TFrm_Base
{
public:
    TFrm_Steel_Thick(QWidget *owner, qint64 SteelId, const QString &SteelName);

private:
    void checkBeforeSave() override;

    Edit *edtThick = numberEdit("edtThick", "钢种板厚", keys::digits)->maxChars(4);
    Edit *edtAddThick = numberEdit("edtAddThick", "钢种偏厚")->required();
};

} // namespace quvex::basedata
