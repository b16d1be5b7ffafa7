#include "sales/repricing/price_rules.h"

#include "platform/data/data_row.h"
#include "shell/helpers/amounts.h"

namespace quvex::sales {

namespace {

/// "MPrice", "PUnit", "HAmt" and so on.
QString fieldOf(PricePart charge, const char *name)
{
    return (charge == PricePart::Material ? "M" : charge == PricePart::Processing ? "P" : "H") + QString(name);
}

double chargedQuantity(const DataRow &line, PricePart charge)
{
    const QString unit = line.text(fieldOf(charge, "Unit"));
    if (unit == "Kg" || (unit.isEmpty() && charge == PricePart::Material))
        return line.number("Weight");
    if (charge == PricePart::Processing && (unit == "平方" || unit == "米"))
        return line.number("PArea");
    return line.number("Qty");
}

} // namespace

void repriceStoredLine(const DataRow &line, int moneyDigit)
{
    double total = RoundToDigits(line.number("OtherAmt"), moneyDigit);
    for (const PricePart charge : {PricePart::Material, PricePart::Processing, PricePart::Heat}) {
        const double amount =
            RoundToDigits(line.number(fieldOf(charge, "Price")) * chargedQuantity(line, charge), moneyDigit);
        line.set(fieldOf(charge, "Amt"), amount);
        total += amount;
    }
    line.set("LineAmt", RoundToDigits(total, moneyDigit));
}

void repriceHeatLine(const DataRow &line, PricePart charge)
{
    const QString unit = line.text(fieldOf(charge, "Unit"));
    const double quantity = unit == "件" ? line.number("Qty") : unit == "Kg" ? line.number("Weight") : 0;
    line.set(fieldOf(charge, "Amt"), RoundToDigits(line.number(fieldOf(charge, "Price")) * quantity, 2));
    line.set("LineAmt", RoundToDigits(line.number("PAmt") + line.number("HAmt"), 2));
}

} // namespace quvex::sales
