/*
 * Carries one sales line from its sizes to its amounts. The row's fields are gathered into an
 * enquiry, which then picks up the steel, the allowances and the net weight as each becomes known,
 * so the order of the steps matters. Results are written to the row at every stage, and later
 * stages read them back from there. The open questions in m_open decide whether the price list is
 * consulted or the line's own values stand.
 */
#include "sales/lines/line_calculator.h"

#include "basedata/steel/steel_catalogue.h"
#include "platform/core/errors.h"
#include "sales/lines/charges.h"
#include "shell/helpers/amounts.h"

namespace quvex::sales {

namespace {

/// NULL for a hidden column.
QVariant shownValue(const DataRow &line, const char *field, const LineContext &context)
{
    // Callers convert the NULL, so a hidden column counts as false, 0 or empty text.
    return context.shown.contains(field) ? line.value(field) : QVariant();
}

Enquiry enquiryFor(const DataRow &line, const LineContext &context)
{
    // Only the optional columns go through this filter; sizes, count and steel are used even when
    // hidden. The steel's id, its density and the net weight are filled in later by CalculateLine.
    const auto shown = [&](const char *field) { return shownValue(line, field, context); };
    return {.customerId = context.customer.id,
            .isTax = context.isTax,
            .isFromCust = context.isFromCust,
            .salesType = line.text("SalesType"),
            .production = line.text("Production"),
            .prodType = shown("ProdType").toString(),
            .hotType = shown("HotType").toString(),
            .piece = {.size = {line.number("Thick"), line.number("Width"), line.number("Length")},
                      .isRing = shown("IsRing").toBool(),
                      .allowance = {shown("ThickAdd").toDouble(), shown("WidthAdd").toDouble(),
                                    shown("LengthAdd").toDouble()}},
            .count = line.integer("Qty")};
}

bool canBeWeighed(const DataRow &line, const Enquiry &enquiry)
{
    const Piece &piece = enquiry.piece;
    // The count must not be 0, because weigh divides by it. A missing Width is accepted except for
    // a ring.
    return !enquiry.salesType.isEmpty() && !line.text("SteelCode").isEmpty() && enquiry.count != 0
           && piece.size.thick != 0 && (!piece.isRing || piece.size.width != 0);
}

void fillIfEmpty(const DataRow &line, const NamedValues &defaults)
{
    for (const auto &[field, value] : defaults) {
        if (line.text(field).isEmpty())
            line.set(field, value);
    }
}

void weigh(const DataRow &line, const Enquiry &enquiry, const LineContext &context)
{
    const CustomerTerms &customer = context.customer;
    Weights weights = theoreticalWeights(enquiry.piece, enquiry.count, customer.barFormula, context.weightDigits);
    // A weight entered by hand replaces the gross weight and skips the customer's minimum, while
    // the net weight stays theoretical. 100 kilograms over 8 pieces give a PieceWeight of 12.5.
    if (shownValue(line, "IsHandWt", context).toBool()) {
        weights.gross = line.number("Weight");
        weights.piece = RoundToDigits(weights.gross / enquiry.count, context.weightDigits);
    } else {
        weights = raisedToMinimum(weights, enquiry.count, customer.leastPieceWeight);
    }
    line.set({{"Weight", weights.gross}, {"NetWeight", weights.net}, {"PieceWeight", weights.piece}});
}

/// Material and heat treatment are sold by weight or by the piece. A rate in any other unit is no price for them.
void takeRate(const DataRow &line, const Charge &charge, const Rate &rate)
{
    if (rate.unit == unit::Kilogram || rate.unit == unit::Piece)
        line.set({{charge.price, rate.price}, {charge.unit, rate.unit}});
    else
        line.set(charge.price, 0);
}

} // namespace

void LineCalculator::CalculateLine(const DataRow &line, const LineContext &context)
{
    const LineState state = stateOf(line);
    if (!line || state == LineState::Locked)
        return;
    fillIfEmpty(line, {{"ThickAdd", 0}, {"WidthAdd", 0}, {"LengthAdd", 0}});

    Enquiry enquiry = enquiryFor(line, context);
    if (!canBeWeighed(line, enquiry)) {
        // A line in use keeps its weights even when it cannot be weighed.
        if (state == LineState::Free)
            line.set({{"Weight", 0}, {"NetWeight", 0}});
        return;
    }
    const basedata::TSteels *steel = m_steels.find(line.text("SteelCode"));
    if (!steel)
        throw Error(QString("钢种【%1】不存在或已停用，请检查 ...").arg(line.text("SteelCode")));
    // Both are needed before the allowance is asked for and the piece is weighed.
    enquiry.steelId = steel->SteelId;
    enquiry.piece.density = steel->Density;

    if (state == LineState::Free) {
        // The allowance has to be in the enquiry before weighing, since the gross weight includes
        // it.
        enquiry.piece.allowance = settleAllowance(line, enquiry, context);
        weigh(line, enquiry, context);
    }
    // Read back after weighing, so that the quote goes by the new weight; for a line in use it is
    // the stored one.
    enquiry.netWeight = line.number("NetWeight");

    // The units must be filled before charging, because an empty unit matches none and would make
    // the amount 0.
    fillIfEmpty(line, {{"MPrice", 0}, {"MUnit", unit::Kilogram}});
    fillIfEmpty(line, {{"PPrice", 0}, {"PUnit", unit::Piece}});
    fillIfEmpty(line, {{"HPrice", 0}, {"HUnit", unit::Kilogram}});
    // Fees in a hidden column become 0 here and so stay out of LineAmt.
    line.set("OtherAmt", shownValue(line, "OtherAmt", context).toDouble());
    // Should the server fail, the line is at least right by the prices it has.
    chargeLine(line, context.customer);
    if ((m_open & AllPrices) && !context.isFree) {
        settlePrices(line, enquiry, context);
        chargeLine(line, context.customer);
    }
}

Size LineCalculator::settleAllowance(const DataRow &line, const Enquiry &enquiry, const LineContext &context)
{
    Size allowance;
    if (!context.isFromCust) {
        // The line's own allowances stand when the question is not open or none of the three
        // columns is shown. In the latter case the question stays open.
        if (!(m_open & IsMargin) || !context.shown.intersects({"ThickAdd", "WidthAdd", "LengthAdd"}))
            return enquiry.piece.allowance;
        const PriceList::Allowance answer = m_prices.allowanceFor(enquiry);
        // Closed only after the answer has arrived, so an enquiry that throws can be repeated.
        m_open &= ~IsMargin;
        warn(answer.warning);
        allowance = answer.size;
    }
    // For steel that the customer brings, this writes three zeros without asking, and IsMargin
    // stays as it was.
    line.set({{"ThickAdd", allowance.thick}, {"WidthAdd", allowance.width}, {"LengthAdd", allowance.length}});
    return allowance;
}

void LineCalculator::settlePrices(const DataRow &line, const Enquiry &enquiry, const LineContext &context)
{
    // One quote answers all three price questions, but only the open ones change the line.
    const PriceList::Quote quote = m_prices.quoteFor(enquiry);
    warn(quote.warning);
    if ((m_open & IsMaterial) && !context.isFromCust)
        takeRate(line, Material, quote.material);
    if ((m_open & IsProd) && context.shown.contains("PPrice")) {
        // Processing takes any unit, unlike the other two charges, so the area is stored with the
        // price for amountOf to multiply by. If the quote names no unit, the line keeps its own.
        line.set({{"PPrice", quote.processing.price}, {"PArea", quote.area}});
        if (!quote.processing.unit.isEmpty())
            line.set("PUnit", quote.processing.unit);
    }
    if ((m_open & IsHot) && context.shown.contains("HPrice"))
        takeRate(line, HeatTreatment, quote.heatTreatment);
    // All three are closed together, even one whose column is hidden and whose price was not
    // taken.
    m_open &= ~AllPrices;
}

void LineCalculator::warn(const QString &text)
{
    // An empty text means that there is nothing to report.
    if (!text.isEmpty() && !m_warnings.contains(text))
        m_warnings << text;
}

} // namespace quvex::sales
