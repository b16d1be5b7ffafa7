#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The steel grades that contracts, receipts and purchases name.
class TFrm_Steel_List : public TFrm_Base
{
public:
    explicit TFrm_Steel_List(QWidget *owner);

    qint64 CurrentSteelId() const { return Id(); }
    QString CurrentSteelCode() const { return dsData.text("SteelCode"); }

private:
    void SetControlState() override;
    InputFault CheckInput() override;
    void pickType();
    void showElements();
    void showThicknesses();

    Edit *typeId = hiddenField("TypeId");
    Edit *edtSteelType = buttonEdit("edtSteelType", "钢种类型", [this] { pickType(); })->readOnly()->required();
    Edit *edtDensity = numberEdit("edtDensity", "钢种密度")->required()->maxChars(6)->unit("吨/m³")->initially(7.85);
    Button *btnElement = button("btnElement", "钢种元素", [this] { showElements(); })->withIcon("steel");
    /// Not offered while nothing reads the stock thicknesses.
    Button *btnThick = button("btnThick", "库存厚度", [this] { showThicknesses(); })->hidden();
};

} // namespace quvex::basedata
