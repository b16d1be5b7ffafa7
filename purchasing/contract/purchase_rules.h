#pragma once

#include <QString>

namespace quvex {
class DataRow;
}

namespace quvex::purchasing {

/// The units of a price.
namespace unit {
inline const QString Kilogram = QStringLiteral("Kg");
inline const QString Piece = QStringLiteral("件");
} // namespace unit

/// The whole kilograms that are ordered for so many pieces. Sizes are millimetres, and a width of 0 is a round bar
/// whose diameter is `thick`. Buyers reckon every grade at 7.85 g/cm³, and π as 3.14.
double purchaseWeight(double thick, double width, double length, int pieces);

/// What a price comes to: per kilogram when its unit is exactly "Kg", else per piece.
double purchaseAmount(double price, const QString &priceUnit, int pieces, double weight);

/// Sets the amount of a line, and its weight if that is 0: one that is there may be the mill's own figure.
void RecalcPurchaseLine(const DataRow &line);

/// Whether filling a column downwards ends at this line, because it has a value of its own there.
bool stopsFill(const DataRow &line, const QString &field);

} // namespace quvex::purchasing
