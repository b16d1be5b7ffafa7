/*
 * Weighs and prices a hand bill's line in place: the functions read fields of the DataRow and
 * write their results back into it. A full calculation settles the weight first and the amount
 * second, because a price per Kg is charged on the weight just stored. A change of price needs the
 * second half alone.
 */
#include "delivery/hand/hand_line_rules.h"

#include "sales/lines/weights.h"
#include "shell/helpers/amounts.h"

namespace quvex::delivery {

namespace {

double theoreticalWeight(const DataRow &line, const HandLineTerms &terms)
{
    const sales::Piece piece{.size = {line.number("Thick"), line.number("Width"), line.number("Length")},
                             .isRing = terms.ringsCount && line.flag("IsRing")};
    return RoundToDigits(sales::pieceWeight(piece.shape(), piece.size, terms.density) * line.integer("Qty"),
                         terms.weightDigits);
}

double quantityIn(const QString &unit, const DataRow &line)
{
    return unit == "Kg" ? line.number("Weight") : unit == "件" ? line.number("Qty") : 0;
}

} // namespace

NamedValues newHandLine()
{
    return {{"Id", 0}, {"IsHandWt", false}, {"IsRing", false}, {"Unit", "Kg"}, {"PPrice", 0}, {"PUnit", "件"}};
}

void CalculateLine(const DataRow &line, const HandLineTerms &terms)
{
    line.set({{"Weight", line.flag("IsHandWt") ? line.number("Weight") : theoreticalWeight(line, terms)},
              {"Price", line.number("Price")},
              {"PPrice", line.number("PPrice")}});
    // A blank unit has to become Kg before charging, since quantityIn() gives 0 for it.
    for (const char *unit : {"Unit", "PUnit"}) {
        if (line.text(unit).isEmpty())
            line.set(unit, "Kg");
    }
    chargeHandLine(line, terms.moneyDigits);
}

void chargeHandLine(const DataRow &line, int moneyDigits)
{
    const auto amount = [&](const char *price, const char *unit) {
        // Rounded for each price before the two are added: 12.5 Kg at 5 plus 4 件 at 3 gives 62.5 +
        // 12 = 74.5.
        return RoundToDigits(line.number(price) * quantityIn(line.text(unit), line), moneyDigits);
    };
    line.set("LineAmt", amount("Price", "Unit") + amount("PPrice", "PUnit"));
}

void dropHandPrices(const DataRow &line)
{
    // LineAmt keeps what was typed; a later CalculateLine() would turn it into 0 with these
    // prices.
    line.set({{"Price", 0}, {"Unit", "Kg"}, {"PPrice", 0}, {"PUnit", "件"}});
}

} // namespace quvex::delivery
