#pragma once

#include "sales/lines/customer_terms.h"

namespace quvex::sales {

enum class Shape { Block, Bar, Ring };

/// In millimetres. Of a bar or a ring, `thick` is the diameter; `width` is a ring's bore, and 0 for a bar.
struct Size
{
    double thick = 0;
    double width = 0;
    double length = 0;

    friend Size operator+(const Size &a, const Size &b)
    {
        return {a.thick + b.thick, a.width + b.width, a.length + b.length};
    }
};

/// One of the pieces that a line orders.
struct Piece
{
    Size size;
    bool isRing = false;
    double density = 0;  ///< In g/cm³.
    Size allowance = {}; ///< What sawing and machining take off, which the customer pays for.

    Shape shape() const { return isRing ? Shape::Ring : size.width != 0 ? Shape::Block : Shape::Bar; }
};

/// In kilograms.
struct Weights
{
    double gross = 0; ///< Of all pieces, with their allowances.
    double net = 0;   ///< Of all pieces, as ordered.
    double piece = 0; ///< Of one, with its allowances.
};

/// The unrounded kilograms of one piece. The trade takes π as 3.14, and customers check our weights against theirs.
double pieceWeight(Shape shape, const Size &size, double density, BarFormula formula = BarFormula::ByDensity);

/// The weights of `count` pieces, rounded to `digits`.
Weights theoreticalWeights(const Piece &piece, int count, BarFormula formula, int digits);

/// What `pieces` of a line's `linePieces` weigh when `before` of them went earlier: the line's weight × pieces ÷ its
/// pieces, rounded once to `digits`. The running total is what is rounded, so that the parts of a line add up to its
/// weight. Completion, delivery, labels and defects weigh parts by this rule, and so does the server's dbo.Fn_Share.
double partWeight(double lineWeight, int linePieces, int pieces, int before, int digits);

/// The weights as they are charged when no piece counts for less than `leastPieceWeight`.
Weights raisedToMinimum(Weights weights, int count, double leastPieceWeight);

} // namespace quvex::sales
