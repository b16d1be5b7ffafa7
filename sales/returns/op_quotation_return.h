#pragma once

#include "shell/base/query_window.h"
#include "shell/dialogs/scan_folder.h"

namespace quvex::sales {

/// Keeps the scan of the copy that the customer has signed ("回签") with its contract.
class TFrm_Quotation_Return : public QueryWindow
{
public:
    explicit TFrm_Quotation_Return(QWidget *owner);

private:
    Sql statement() const;
    void switchList();
    void takeReturn(const DataRow &contract);
    void openScan(const DataRow &contract) const;

    const ScanFolder m_scans{"file\\quotation"};
    DateRange m_dates = dateRange("报价日期", 14);
    Radio *rbOpen = radio("rbOpen", "未回签")->initially(true)->onChange([this] { switchList(); });
    Radio *rbReturned = radio("rbReturned", "已回签")->onChange([this] { switchList(); });
};

} // namespace quvex::sales
