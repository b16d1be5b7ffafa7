#pragma once

#include "shell/base/frm_base.h"

namespace quvex::basedata {

/// The delivery addresses of one customer, of which at most one is the default.
class TFrm_Customer_Address : public TFrm_Base
{
public:
    TFrm_Customer_Address(QWidget *owner, qint64 custId, const QString &custName);

private:
    void checkBeforeSave() override;
    void beforeWrite(SqlBatch &batch) override;

    const qint64 m_custId;
    Combo *cbbProvince = combo("cbbProvince", "省份");
    Combo *cbbCity = combo("cbbCity", "市");
    Combo *cbbCounty = combo("cbbCounty", "区");
    Combo *cbbTown = combo("cbbTown", "镇");
    Edit *edtDetail = edit("edtDetail", "街道");
    Check *chkIsDefault = check("chkIsDefault", "默认");
};

} // namespace quvex::basedata
