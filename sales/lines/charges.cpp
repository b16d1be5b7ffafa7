/*
 * Works out a line's amounts from the prices, units and weights already on its row and writes them
 * back there. For a sales line, the weight basis picks Weight or NetWeight, the unit picks the
 * quantity, and the rounded product is the amount. LineAmt is summed from the stored amounts, so
 * that step comes last. Heat-treatment lines go by Weight alone.
 */
#include "sales/lines/charges.h"

#include "sales/lines/contract_line.h"
#include "shell/helpers/amounts.h"

namespace quvex::sales {

namespace {

constexpr int HeatMoneyDigits = 2;

WeightBasis basisOf(const Charge &charge, const CustomerTerms &terms)
{
    // Charges are told apart by address, so a copy of Processing would be treated like material.
    const WeightBasis own = &charge == &Processing      ? terms.processingBasis
                            : &charge == &HeatTreatment ? terms.heatBasis
                                                        : WeightBasis::AsMaterial;
    return own == WeightBasis::AsMaterial ? terms.materialBasis : own;
}

void setAmount(const DataRow &line, const Charge &charge, WeightBasis basis, int moneyDigits)
{
    // AsMaterial can still arrive here when the material's own basis is AsMaterial; it then counts
    // as gross.
    const double kilograms = line.number(basis == WeightBasis::Net ? "NetWeight" : "Weight");
    line.set(charge.amount, amountOf(line, charge, kilograms, moneyDigits));
}

void addUp(const DataRow &line, int moneyDigits)
{
    const double sum = line.number("MAmt") + line.number("PAmt") + line.number("HAmt") + line.number("OtherAmt");
    line.set("LineAmt", RoundToDigits(sum, moneyDigits));
}

} // namespace

double amountOf(const DataRow &line, const Charge &charge, double kilograms, int moneyDigits)
{
    const QString per = line.text(charge.unit);
    // At a price of 3, a line of 4 pieces and 12.5 kilograms costs 37.5 by Kg and 12 by 件.
    double quantity = 0;
    if (per == unit::Kilogram)
        quantity = kilograms;
    else if (per == unit::Piece)
        quantity = line.number("Qty");
    else if ((per == unit::SquareMetre || per == unit::Metre) && charge.area)
        quantity = line.number(charge.area);
    return RoundToDigits(line.number(charge.price) * quantity, moneyDigits);
}

void chargeLine(const DataRow &line, const CustomerTerms &terms)
{
    // Material that will go on the scales is quoted with its allowances, whatever the customer's basis.
    const bool goesOnScales = line.text("WtType") != weighing::Theoretical;
    for (const Charge *charge : Charges) {
        const WeightBasis basis = charge == &Material && goesOnScales ? WeightBasis::Gross : basisOf(*charge, terms);
        setAmount(line, *charge, basis, terms.moneyDigits);
    }
    addUp(line, terms.moneyDigits);
}

// A field that belongs to no charge leaves the three amounts alone, but LineAmt is still summed
// anew.
void repriceLine(const DataRow &line, const QString &field, const CustomerTerms &terms)
{
    for (const Charge *charge : Charges) {
        if (!charge->uses(field))
            continue;
        const WeightBasis basis = field == Processing.area ? terms.processingBasis : basisOf(*charge, terms);
        setAmount(line, *charge, basis, terms.moneyDigits);
    }
    addUp(line, terms.moneyDigits);
}

void setLineFees(const DataRow &line, double fees, int moneyDigits)
{
    line.set("OtherAmt", fees);
    addUp(line, moneyDigits);
}

void chargeHeatLine(const DataRow &line)
{
    const double processing = amountOf(line, Processing, line.number("Weight"), HeatMoneyDigits);
    const double heat = amountOf(line, HeatTreatment, line.number("Weight"), HeatMoneyDigits);
    // The sum is made here because addUp would also count MAmt and OtherAmt.
    line.set({{"PAmt", processing}, {"HAmt", heat}, {"LineAmt", RoundToDigits(processing + heat, HeatMoneyDigits)}});
}

} // namespace quvex::sales
