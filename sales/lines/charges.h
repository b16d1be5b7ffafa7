#pragma once

#include "sales/lines/customer_terms.h"

#include <QStringList>

/// What a line costs: a price and a unit for each of material, processing and heat treatment, and its fees.
namespace quvex::sales {

namespace unit {
inline const QString Kilogram = QStringLiteral("Kg");
inline const QString Piece = QStringLiteral("件");
inline const QString SquareMetre = QStringLiteral("平方");
inline const QString Metre = QStringLiteral("米");
} // namespace unit

/// The fields in which a line keeps one of its three charges.
struct Charge
{
    const char *price;
    const char *unit;
    const char *amount;
    const char *area = nullptr; ///< Only processing is ever charged by area or length.

    /// Whether the amount depends on this field.
    bool uses(const QString &field) const { return field == price || field == unit || (area && field == area); }
};

inline constexpr Charge Material{"MPrice", "MUnit", "MAmt"};
inline constexpr Charge Processing{"PPrice", "PUnit", "PAmt", "PArea"};
inline constexpr Charge HeatTreatment{"HPrice", "HUnit", "HAmt"};
inline constexpr std::array Charges{&Material, &Processing, &HeatTreatment};

/// Price times pieces, `kilograms` or area, as the unit says; 0 for a unit that the charge does not have.
double amountOf(const DataRow &line, const Charge &charge, double kilograms, int moneyDigits);

/// Works out the three amounts and the line amount of a sales line that has just been weighed.
void chargeLine(const DataRow &line, const CustomerTerms &terms);

/// Follows a price, unit or area that the clerk entered in `field`: its own amount and the line amount change.
void repriceLine(const DataRow &line, const QString &field, const CustomerTerms &terms);

/// Takes a new sum of the line's fee items.
void setLineFees(const DataRow &line, double fees, int moneyDigits);

/// The amounts of a line of a heat-treatment contract, which has one weight, no material and no fees.
void chargeHeatLine(const DataRow &line);

} // namespace quvex::sales
