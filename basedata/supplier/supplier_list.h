/*
 * Lays out the supplier window: member initialisers create its editors through the base form's
 * factory calls, together with their rules and first values, while the overrides supply what is
 * particular to suppliers when a record is shown, added, checked and saved.
 */
#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The firms that the organisation buys steel, processing and transport from.
class TFrm_Supplier_List : public TFrm_Base
{
public:
    explicit TFrm_Supplier_List(QWidget *owner);

private:
    LayoutItem details();
    void pickPurchaser();

    void SetControlState() override;
    void RecordToControls() override;
    void btnNewClick() override;
    void checkBeforeSave() override;
    NamedValues valuesToSave() const override;

    Edit *edtSupNumber = edit("edtSupNumber", "供应商编码")->upperCase()->required();
    Edit *edtSupName = edit("edtSupName", "供应商全称")->required();
    Combo *cbbSupType = combo("cbbSupType", "供应类型", {"", "全部", "外协加工", "运费"})->required();
    // The lambda captures this, so the editor must not outlive the form.
    Edit *edtPurchaser = buttonEdit("edtPurchaser", "本司采购员", [this] { pickPurchaser(); });
    Combo *cbbTaxRate = combo("cbbTaxRate", "含税情况", {"0%", "3%", "16%"})->required()->initially("13%");
    Check *chkIsActive = check("chkIsActive", "有效")->initially(true);
};

} // namespace quvex::basedata
