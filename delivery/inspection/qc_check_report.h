#pragma once

#include "production/sheets/sheet_list.h"
#include "shell/print/print_job.h"

namespace quvex::delivery {

/// The booked contracts of the customers who want a final-inspection report with their goods.
class TFrm_Check_Report : public production::SheetList
{
public:
    explicit TFrm_Check_Report(QWidget *owner);

protected:
    Sql kindCondition() const override;
    bool print(const DataRow &contract, const QVariantList &lineIds) override;

private:
    PrintJob m_report{"qcreport"};
};

} // namespace quvex::delivery
