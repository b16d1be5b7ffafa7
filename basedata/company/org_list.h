#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The companies that keep their books in this account set.
class TFrm_Org_List : public TFrm_Base
{
public:
    explicit TFrm_Org_List(QWidget *owner);

private:
    void checkBeforeSave() override;
    /// An organisation that still has people, customers or bills stays.
    void checkBeforeDelete() override;
    void afterSave(State done) override;

    Edit *edtOrgCode = edit("edtOrgCode", "公司简码")->required();
    Edit *edtOrgName = edit("edtOrgName", "公司名称")->required();
};

} // namespace quvex::basedata
