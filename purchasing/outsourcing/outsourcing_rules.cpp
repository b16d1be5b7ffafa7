/*
 * Computes the fee and the returned weight of an outsourced line.
 */
#include "purchasing/outsourcing/outsourcing_rules.h"

#include "purchasing/contract/purchase_rules.h"
#include "shell/helpers/amounts.h"

namespace quvex::purchasing {

double processingAmount(double price, const QString &priceUnit, int pieces, double weight)
{
    const bool isKnownUnit = priceUnit == unit::Kilogram || priceUnit == unit::Piece;
    return isKnownUnit ? purchaseAmount(price, priceUnit, pieces, weight) : 0;
}

double returnedWeight(int returnedPieces, int sentPieces, double sentWeight)
{
    // Rounds only the final product: 3 of 7 pieces that weighed 10 kg give 4.2857, hence 4.29.
    return RoundToDigits(returnedPieces * (sentWeight / sentPieces), 2);
}

} // namespace quvex::purchasing
