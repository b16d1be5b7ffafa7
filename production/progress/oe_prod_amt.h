#pragma once

#include "shell/base/query_window.h"

namespace quvex::production {

/// What the workshop's processing earned in a month.
class TFrm_Prod_Amt : public QueryWindow
{
public:
    explicit TFrm_Prod_Amt(QWidget *owner);

private:
    DateEdit *dtpDate = monthEdit("dtpDate", "统计月份")->neverEmpty()->initially(QDate::currentDate().addDays(-30));
};

} // namespace quvex::production
