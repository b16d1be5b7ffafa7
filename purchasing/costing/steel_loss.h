#pragma once

#include "basedata/pricing/scope_panel.h"
#include "shell/base/frm_base.h"

namespace quvex::purchasing {

/// The rules that say how much more steel leaves the stock than is delivered. The server applies them.
class TFrm_Steel_Loss : public TFrm_Base
{
public:
    explicit TFrm_Steel_Loss(QWidget *owner);

private:
    GridColumns columns() const;
    void checkBeforeSave() override;
    NamedValues valuesToSave() const override;
    void SetControlState() override;
    void RecordToControls() override;

    basedata::ScopePanel m_scope;
    Edit *edtLoss2 = numberEdit("edtLoss2", "损耗比")->unit("%")->maxChars(8)->required()->notStored();
    RadioGroup *rgBasis;
};

} // namespace quvex::purchasing
