#pragma once

#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::delivery {

/// The lines of the approved defect bills, with their printouts.
class TFrm_Defective_Qry : public QueryWindow
{
public:
    explicit TFrm_Defective_Qry(QWidget *owner);

private:
    void printNotice(const DataRow &defect);
    void reopen(const DataRow &defect);

    PrintJob m_notice{"qc"};
    DateRange m_inspected = dateRange("检验日期", 7);
    Edit *edtBillNo = billNumberEdit("edtBillNo", "单据编号");
};

} // namespace quvex::delivery
