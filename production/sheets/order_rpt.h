#pragma once

#include "production/sheets/sheet_store.h"
#include "shell/print/print_job.h"

namespace quvex::production {

/// The workshop's cutting sheet and processing sheet. It needs no window: `OrderRpt().printRework(id);`
/// Each print returns when the user has closed the preview, and is false when none was shown.
class OrderRpt
{
public:
    /// A real print stamps the contract, unless it is a reprint.
    bool printContract(const ContractLines &lines);
    /// The sheets for making anew what a defect report rejects. A real print stamps the report.
    bool printRework(qint64 defectId);

    void designOn(QWidget *control) { m_job.designOn(control); }

private:
    bool show(const Rows &cutting, const Rows &processing, const std::function<void()> &afterPrint);

    PrintJob m_job{"order"};
};

/// Prints a whole contract, as booking does.
void OrderRpt2(qint64 quoId);

} // namespace quvex::production
