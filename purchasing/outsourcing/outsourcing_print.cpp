/*
 * Loads the lines of one approved order, hands them to the print job and records the print before
 * it calls the caller's own callback.
 */
#include "purchasing/outsourcing/outsourcing_print.h"

#include "platform/ui/messages.h"
#include "purchasing/outsourcing/outsourcing_store.h"

namespace quvex::purchasing {

void OutsourcingPrint::Outprint(qint64 orderId, bool IsInput, const std::function<void()> &printed)
{
    const Rows lines =
        outsourcingPrintRows(orderId, orderBy({}, "ORDER BY B.LineNo, B.SortNo", outsourcingPrintColumns()));
    // The query returns approved orders only, so an order whose approval has since changed gives
    // no rows.
    if (lines.isEmpty())
        refuseWithInfo("此单据状态已改变,请刷新重试...");

    const auto afterPrint = [&] {
        markOutsourcingPrinted(orderId, IsInput);
        if (printed)
            printed();
    };
    setDataset("frxDBDataset1", lines.table());
    print({.lineCount = lines.size()}, {.exportName = lines[0].text("BillNo"), .afterPrint = afterPrint});
}

} // namespace quvex::purchasing
