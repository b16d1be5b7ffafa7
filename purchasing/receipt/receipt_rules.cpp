/*
 * Works out kilograms from sizes in millimetres and a density, with each piece rounded to two
 * decimals, and bounds the date of a receipt.
 */
#include "purchasing/receipt/receipt_rules.h"

#include "shell/helpers/amounts.h"

#include <numbers>

namespace quvex::purchasing {

namespace {

double pieceWeight(double section, double length, double density)
{
    return RoundToDigits(section * length * density / 1'000'000, 2);
}

double circle(double diameter, double pi)
{
    return (diameter / 2) * (diameter / 2) * pi;
}

} // namespace

double typedLineWeight(const QString &steelType, const PieceSize &size, int pieces)
{
    constexpr double usualDensity = 7.85, tradePi = 3.14;
    const double section = steelType == RoundBar ? circle(size.thick, tradePi) : size.thick * size.width;
    // Pieces are rounded before they are multiplied: 10 × 10 × 100 weighs 0.0785, becomes 0.08,
    // and 100 of them give 8, not 7.85.
    return RoundToDigits(pieceWeight(section, size.length, usualDensity) * pieces, 2);
}

double gradePieceWeight(const PieceSize &size, double density)
{
    const double section = size.width == 0 ? circle(size.thick, std::numbers::pi) : size.thick * size.width;
    return pieceWeight(section, size.length, density);
}

bool isPlausibleReceiptDate(QDate date, QDate today)
{
    constexpr int mostDays = 30;
    // QDate::daysTo gives 0 for an invalid date, so callers must test validity first.
    return std::abs(date.daysTo(today)) <= mostDays;
}

} // namespace quvex::purchasing
