#pragma once

#include "shell/print/print_job.h"

namespace quvex::purchasing {

/// Prints outsourcing orders, from their list and straight from the entry window.
class OutsourcingPrint : public PrintJob
{
public:
    OutsourcingPrint() : PrintJob("exorder") {}

    /// Previews an approved order. A print is recorded if it is the first, or if the entry window asked for it
    /// (`IsInput`); `printed` runs afterwards.
    void Outprint(qint64 orderId, bool IsInput, const std::function<void()> &printed = {});
};

} // namespace quvex::purchasing
