#pragma once

#include "shell/print/print_job.h"

namespace quvex::sales {

/// The contract as the customer signs it. It needs no window: `ContractPrint().preview(id);`
class ContractPrint
{
public:
    /// Returns when the user has closed the preview. `afterPrint` runs after each real print; without it the template
    /// is told that this is only a look ("isPreview").
    void preview(qint64 quoId, const std::function<void()> &afterPrint = {});
    /// Writes all pages into "<number>.jpg" in the temporary folder and returns its path; empty, after a message, when
    /// there is no template. An earlier picture of that name goes first, so a failure leaves none.
    QString exportPicture(qint64 quoId);

    void designOn(QWidget *control) { m_job.designOn(control); }

private:
    bool choose(const DataRow &head, TemplateChoice::Pick pick, bool isPreview);

    PrintJob m_job{"quotation"};
};

} // namespace quvex::sales
