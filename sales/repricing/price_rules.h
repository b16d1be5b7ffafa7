#pragma once

#include "sales/lines/charges.h"

/// The amounts of a stored line after its prices were corrected. Its weight stays, whatever its weight type.
namespace quvex::sales {

/// All three charges and LineAmt, with `moneyDigit` decimals. A price is per kilogram, for processing also per square
/// metre or metre of PArea, and under any other unit per piece.
void repriceStoredLine(const DataRow &line, int moneyDigit);

/// One charge of a heat-treatment contract's line, which has no material and no fees, and its LineAmt.
void repriceHeatLine(const DataRow &line, const Charge &charge);

} // namespace quvex::sales
