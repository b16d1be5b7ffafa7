/*
 * Recalculates a line's amounts from its prices, taking for each charge the quantity that its unit
 * calls for, and adds them up to LineAmt.
 */
#include "sales/repricing/price_rules.h"

#include "shell/helpers/amounts.h"

namespace quvex::sales {

namespace {

double chargedQuantity(const DataRow &line, const Charge &charge)
{
    const QString per = line.text(charge.unit);
    // An empty unit means kilograms for Material only. That charge is recognised by its address,
    // so callers must pass the shared object and not a copy.
    if (per == unit::Kilogram || (per.isEmpty() && &charge == &Material))
        return line.number("Weight");
    if (charge.area && (per == unit::SquareMetre || per == unit::Metre))
        return line.number(charge.area);
    return line.number("Qty");
}

} // namespace

void repriceStoredLine(const DataRow &line, int moneyDigit)
{
    double total = RoundToDigits(line.number("OtherAmt"), moneyDigit);
    for (const Charge *charge : Charges) {
        // Each amount is rounded before it is added, so LineAmt matches the amounts shown: with
        // two digits, 12.5 * 10.333 = 129.1625 counts as 129.16.
        const double amount = RoundToDigits(line.number(charge->price) * chargedQuantity(line, *charge), moneyDigit);
        line.set(charge->amount, amount);
        total += amount;
    }
    line.set("LineAmt", RoundToDigits(total, moneyDigit));
}

void repriceHeatLine(const DataRow &line, const Charge &charge)
{
    line.set(charge.amount, amountOf(line, charge, line.number("Weight"), 2));
    line.set("LineAmt", RoundToDigits(line.number("PAmt") + line.number("HAmt"), 2));
}

} // namespace quvex::sales
