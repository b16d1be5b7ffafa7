#pragma once

#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::delivery {

/// The notes that drivers have scanned when loading, and the report of what each driver carried.
class TFrm_Delivery_Driver : public QueryWindow
{
public:
    explicit TFrm_Delivery_Driver(QWidget *owner);

private:
    Sql scans() const;
    void printReport();

    DateRange m_scanned = dateRange("扫描日期", 30);
    Combo *cbbDriver = combo("cbbDriver", "司机姓名");
    PrintJob m_report{"driver"};
};

} // namespace quvex::delivery
