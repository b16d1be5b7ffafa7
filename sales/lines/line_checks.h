#pragma once

#include "sales/lines/line_calculator.h"

namespace quvex::admin {
class LineCheck;
}

/// What a line must be before its contract is saved. The first fault ends the save.
namespace quvex::sales {

class SalesTypes;

void checkSalesLine(const admin::LineCheck &line, const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes,
                    const LineContext &context);

void checkHeatLine(const admin::LineCheck &line, const basedata::SteelCatalogue &steels);

/// Steel given away, which is worth a question unless the contract says so.
bool lacksMaterialPrice(const DataRow &line, const LineContext &context);

} // namespace quvex::sales
