#pragma once

#include "shell/print/print_job.h"

namespace quvex::basedata {

/// Shows the quotation of a customer's own prices, fees and allowances. The rules for all customers are not on it.
void printPriceQuotation(PrintJob &job, qint64 customerId);

} // namespace quvex::basedata
