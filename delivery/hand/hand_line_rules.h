#pragma once

#include "platform/data/data_row.h"

/// The weight and the amount of a hand bill's line. Unlike on a contract or a note, a price in an unknown unit charges
/// nothing.
namespace quvex::delivery {

struct HandLineTerms
{
    double density = 0; ///< Of the line's steel; 0 without one.
    int weightDigits = 2;
    int moneyDigits = 2;
    bool ringsCount = true;
};

/// What a new line starts with, apart from its number.
NamedValues newHandLine();

/// After a change of steel, size, pieces or weight: the weight, unless it is typed by hand, and then the amount.
void CalculateLine(const DataRow &line, const HandLineTerms &terms);
/// After a change of a price or a unit: the amount alone.
void chargeHandLine(const DataRow &line, int moneyDigits);
/// After the amount itself was typed: no price has a part in it.
void dropHandPrices(const DataRow &line);

} // namespace quvex::delivery
