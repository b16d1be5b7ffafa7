#pragma once

#include "shell/base/query_window.h"
#include "shell/print/print_job.h"

namespace quvex::delivery {

/// Finds, makes, completes and prints material certificates.
class TFrm_Certificate_Report : public QueryWindow
{
public:
    explicit TFrm_Certificate_Report(QWidget *owner);

private:
    Conditions madeInPeriod() const;
    Sql statement();
    void queryOrSearch();
    void showOnly(const Conditions &filter);
    void reread() { showOnly(m_shown); }
    void showMade(const QString &number);
    void showElementColumns();

    void addMenu();
    void split(const DataRow &certificate);
    void manageMillFile(const DataRow &certificate);
    void print(const DataRow &certificate);

    QueryList &m_certificates;
    QueryList &m_lines;
    QueryList &m_composition;
    /// What the list was last read by: the filter bar, or a search by lines.
    Conditions m_shown;
    bool m_passesOverBar = false;
    PrintJob m_report{"certificate"};

    DateRange m_made = dateRange("制单日期", 14);
    Edit *edtBillNo = billNumberEdit("edtBillNo", "证书编号");
    Lookup *cbbCust;
    Check *chkReprint = check("chkReprint", "重印*")->disabledWhenRefused()->onChange(requery());
};

} // namespace quvex::delivery
