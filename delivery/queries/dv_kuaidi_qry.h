#pragma once

#include "shell/base/query_window.h"

namespace quvex::delivery {

/// The notes that went by courier, with the latest that the courier has said of them.
class TFrm_Kuaidi_Qry : public QueryWindow
{
public:
    explicit TFrm_Kuaidi_Qry(QWidget *owner);

private:
    Sql parcels() const;

    DateRange m_printed = dateRange("快递日期", 30);
    Combo *cbbKDCom = combo("cbbKDCom", "快递公司")->chars(10)->onEnter(requery());
    Combo *cbbKDState = combo("cbbKDState", "状态")->chars(8)->onEnter(requery());
    Edit *edtNumber = edit("edtNumber", "单据编号")->hint("送货单号或快递单号");
};

} // namespace quvex::delivery
