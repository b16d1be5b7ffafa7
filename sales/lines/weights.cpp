/*
 * Calculates theoretical weights from sizes and density, and divides a line's weight among parts
 * of it. pieceWeight() does not round; theoreticalWeights() multiplies by the count first and
 * rounds the total.
 */
#include "sales/lines/weights.h"

#include "shell/helpers/amounts.h"

namespace quvex::sales {

namespace {

constexpr double TradePi = 3.14;
constexpr double QuickBarFactor = 6.17;
constexpr double PerMillion = 1'000'000; ///< mm³ × g/cm³ to kg.

// For diameter 100, length 1000 and density 7.85 this is 50 × 50 × 3.14 × 1000 × 7.85 ÷ 1,000,000
// = 61.6225 kg.
double cylinderWeight(double diameter, double length, double density)
{
    return diameter / 2 * diameter / 2 * TradePi * length * density / PerMillion;
}

} // namespace

double pieceWeight(Shape shape, const Size &size, double density, BarFormula formula)
{
    if (shape == Shape::Block)
        return size.thick * size.width * size.length * density / PerMillion;
    if (shape == Shape::Ring)
        return cylinderWeight(size.thick, size.length, density) - cylinderWeight(size.width, size.length, density);
    // The quick formula ignores `density`: diameter 100 and length 1000 give 61.7 kg for any
    // steel.
    if (formula == BarFormula::Quick617)
        return size.thick * size.thick * QuickBarFactor * size.length / PerMillion;
    return cylinderWeight(size.thick, size.length, density);
}

Weights theoreticalWeights(const Piece &piece, int count, BarFormula formula, int digits)
{
    const auto weightAt = [&](const Size &size) {
        return RoundToDigits(pieceWeight(piece.shape(), size, piece.density, formula) * count, digits);
    };
    // `count` must not be 0, as the gross weight is divided by it.
    const double gross = weightAt(piece.size + piece.allowance);
    return {.gross = gross, .net = weightAt(piece.size), .piece = RoundToDigits(gross / count, digits)};
}

Weights raisedToMinimum(Weights weights, int count, double leastPieceWeight)
{
    if (leastPieceWeight <= 0)
        return weights;
    // With 3 pieces of at least 2 kg, a gross of 5 becomes 6 and the piece weight 2, and a net of
    // 4 becomes 6.
    const double least = count * leastPieceWeight;
    if (weights.gross < least) {
        weights.gross = least;
        weights.piece = leastPieceWeight;
    }
    weights.net = std::max(weights.net, least);
    return weights;
}

double partWeight(double lineWeight, int linePieces, int pieces, int before, int digits)
{
    if (linePieces <= 0)
        return 0;
    // For 10 kg in 3 pieces at 2 digits the totals are 3.33, 6.67 and 10, so single pieces weigh
    // 3.33, 3.34 and 3.33.
    const auto upTo = [&](int count) {
        return count == linePieces ? lineWeight : RoundToDigits(lineWeight * count / linePieces, digits);
    };
    return RoundToDigits(upTo(before + pieces) - upTo(before), digits);
}

} // namespace quvex::sales
