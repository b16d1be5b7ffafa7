#pragma once

#include <QString>

namespace quvex::purchasing {

/// What the processing of a line costs; nothing unless its price is per kilogram or per piece.
double processingAmount(double price, const QString &priceUnit, int pieces, double weight);

/// The kilograms of the pieces that come back, as their share of what was sent out.
double returnedWeight(int returnedPieces, int sentPieces, double sentWeight);

} // namespace quvex::purchasing
