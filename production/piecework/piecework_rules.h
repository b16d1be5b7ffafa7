#pragma once

#include <QString>

namespace quvex::production {

/// What a scan records as done.
struct Work
{
    int pieces = 0;
    double weight = 0;
    double area = 0;
};

struct PieceRates
{
    double perPiece = 0;
    double perKilogram = 0;
    double perArea = 0;
    double machineFactor = 1;
    double steelFactor = 1;
    double processingFactor = 1;
};

/// The pay for one scan, to the cent.
double payFor(const Work &work, const PieceRates &rates);

/// Digits with at most two decimals, as rates and factors are typed.
bool isRate(const QString &text);

/// In place of a process's area or length formula: it has none.
inline constexpr auto NoFormula = "*";

/// What is wrong with a process's two formulas for blocks, of which exactly one is set; empty when nothing is.
QString blockFormulasFault(const QString &area, const QString &length);

} // namespace quvex::production
