/*
 * Pure calculations and text checks for piece-work, without any database or window.
 */
#include "production/piecework/piecework_rules.h"

#include "shell/helpers/amounts.h"

#include <QRegularExpression>

namespace quvex::production {

double payFor(const Work &work, const PieceRates &rates)
{
    // The three bases add up before the factors multiply. 10 pieces at 0.5 and 20 kg at 0.1 give
    // 7, which a machine factor of 1.2 raises to 8.4.
    const double base = work.pieces * rates.perPiece + work.weight * rates.perKilogram + work.area * rates.perArea;
    return RoundToDigits(base * rates.machineFactor * rates.steelFactor * rates.processingFactor, 2);
}

bool isRate(const QString &text)
{
    static const QRegularExpression rate(R"(^\d+(\.\d{1,2})?$)");
    return text.contains(rate);
}

QString blockFormulasFault(const QString &area, const QString &length)
{
    if (area == NoFormula && length == NoFormula)
        return "方料面积算法或长度算法请设定一项。";
    if (area != NoFormula && length != NoFormula)
        return "方料面积算法或长度算法不能同时设定。";
    return {};
}

} // namespace quvex::production
