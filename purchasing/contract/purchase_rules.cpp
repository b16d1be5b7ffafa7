/*
 * Reckons the weight and amount of a purchase line with functions that keep no state;
 * RecalcPurchaseLine reads the row, hands its numbers to the other two and writes the results
 * back.
 */
#include "purchasing/contract/purchase_rules.h"

#include "platform/data/memory_table.h"
#include "shell/helpers/amounts.h"

namespace quvex::purchasing {

double purchaseWeight(double thick, double width, double length, int pieces)
{
    constexpr double density = 7.85;
    constexpr double pi = 3.14;
    // A flat bar of 20 × 100 × 1000 has a section of 2000 and weighs 2000 * 1000 * 7.85 /
    // 1,000,000 = 15.7, so one piece gives 16. The pieces are multiplied before rounding: ten give
    // 157, not 160.
    const double section = width == 0 ? (thick / 2) * pi * (thick / 2) : thick * width;
    return RoundToDigits(pieces * (section * length * density / 1'000'000), 0);
}

double purchaseAmount(double price, const QString &priceUnit, int pieces, double weight)
{
    return RoundToDigits(price * (priceUnit == unit::Kilogram ? weight : pieces), 2);
}

void RecalcPurchaseLine(const DataRow &line)
{
    const int pieces = line.integer("Qty");
    double weight = line.number("Weight");
    if (weight == 0)
        weight = purchaseWeight(line.number("Thick"), line.number("Width"), line.number("Length"), pieces);

    // Units are filled in before the amounts are reckoned, because purchaseAmount takes an empty
    // unit as per piece, which would misprice the material.
    if (line.text("MUnit").isEmpty())
        line.set("MUnit", unit::Kilogram);
    if (line.text("PUnit").isEmpty())
        line.set("PUnit", unit::Piece);
    const double material = purchaseAmount(line.number("MPrice"), line.text("MUnit"), pieces, weight);
    const double processing = purchaseAmount(line.number("PPrice"), line.text("PUnit"), pieces, weight);
    line.set({{"Weight", weight}, {"Amt", material + processing}});
}

bool stopsFill(const DataRow &line, const QString &field)
{
    if (field == "Weight" || field == "IsRing")
        return false;
    // A quantity of 1 does not count as a value of its own, so the fill runs over it.
    if (field == "Qty")
        return line.integer(field) > 1;
    return isNumeric(line.table()->field(field).type) ? line.number(field) != 0 : !line.text(field).isEmpty();
}

} // namespace quvex::purchasing
