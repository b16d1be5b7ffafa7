/*
 * Translates a customer's row into the terms that the weight and price calculations use. Texts
 * that are not recognised fall back to a default instead of failing.
 */
#include "sales/lines/customer_terms.h"

namespace quvex::sales {

namespace {

WeightBasis basisNamed(const QString &text)
{
    // A blank or unknown text gives AsMaterial, which the charges treat as gross when it is the
    // material's own basis.
    return text == "净理论" ? WeightBasis::Net : text == "理论" ? WeightBasis::Gross : WeightBasis::AsMaterial;
}

} // namespace

CustomerTerms CustomerTerms::of(const DataRow &customer, qint64 id)
{
    CustomerTerms terms{.id = id,
                        .materialBasis = basisNamed(customer.text("MWtType")),
                        .processingBasis = basisNamed(customer.text("PWtType")),
                        .heatBasis = basisNamed(customer.text("HWtType")),
                        .leastPieceWeight = customer.number("LowWeight"),
                        .note = customer.text("Remark2")};
    if (customer.text("Formula") == "617速算法")
        terms.barFormula = BarFormula::Quick617;
    // Without a row the default of 2 digits must stand.
    if (customer)
        terms.moneyDigits = customer.integer("MoneyDigit");
    // Counting from 1 gives Attribute1 with its flag IsAttribute1, up to Attribute7.
    for (int number = 1; LineAttribute & attribute : terms.attributes) {
        const QString field = "Attribute" + QString::number(number++);
        attribute = {field, customer.text(field), customer.flag("Is" + field)};
    }
    return terms;
}

} // namespace quvex::sales
