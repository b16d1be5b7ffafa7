/*
 * Prints the cutting and the processing sheet as one job. The two print methods read both sets of
 * rows and pass them to show() with a callback that sets the stamp after printing, on the contract
 * or on the defect report.
 */
#include "production/sheets/order_rpt.h"

namespace quvex::production {

bool OrderRpt::printContract(const ContractLines &lines)
{
    const QString byLineNo = "ORDER BY B.[LineNo]";
    return show(readContractSheet(Sheet::Cutting, lines, m_job.orderBy("KL", byLineNo)),
                readContractSheet(Sheet::Processing, lines, m_job.orderBy("JG", byLineNo)), [&lines] {
                    // A reprint must leave the stamp of the first print as it is.
                    if (!lines.isReprint)
                        markContractPrinted(lines.quoId);
                });
}

bool OrderRpt::printRework(qint64 defectId)
{
    return show(readReworkSheet(Sheet::Cutting, defectId), readReworkSheet(Sheet::Processing, defectId),
                [defectId] { markReworkPrinted(defectId); });
}

bool OrderRpt::show(const Rows &cutting, const Rows &processing, const std::function<void()> &afterPrint)
{
    m_job.setDataset("frxDBDatasetKL", cutting.table());
    m_job.setDataset("frxDBDatasetJG", processing.table());
    // This dataset gets the processing fields but no rows; pages 3 and 4 stay hidden, and pages 1
    // and 2 show only when they have rows.
    m_job.setDataset("frxDBDatasetRCL", MemoryTable(processing->fields()));
    m_job.visible = {
        {"Page1", !cutting.isEmpty()}, {"Page2", !processing.isEmpty()}, {"Page3", false}, {"Page4", false}};

    // A customer's own templates serve only orders that are machined.
    const qint64 customerId = processing[processing.size() - 1].id("CustId");
    const QString number = (cutting.isEmpty() ? processing : cutting)[0].text("QuoNumber");
    return m_job.print({.customerId = customerId, .lineCount = std::max(cutting.size(), processing.size())},
                       {.exportName = number, .afterPrint = afterPrint});
}

void OrderRpt2(qint64 quoId)
{
    // The defaults apply: all lines, not a reprint, and without work that was sent out.
    OrderRpt().printContract({.quoId = quoId});
}

} // namespace quvex::production
