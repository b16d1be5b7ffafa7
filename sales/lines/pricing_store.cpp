/*
 * Answers enquiries about allowances and prices by calling stored procedures, and reads a
 * customer's sales types and the steel origins by query. Both procedures get the arguments of
 * whoBuysWhat(), to which each caller adds its own. A refusal by the server comes back as a
 * warning in the answer: an allowance is then left at zero, whereas a quote still carries the
 * figures that were returned. Nothing is kept between calls.
 */
#include "sales/lines/pricing_store.h"

#include "shell/helpers/sql.h"
#include "shell/session/session.h"

namespace quvex::sales {

namespace {

// Any shape other than a ring or a block is named as a bar.
QString shapeName(Shape shape)
{
    return shape == Shape::Ring ? "圆环" : shape == Shape::Block ? "方料" : "圆料";
}

/// The arguments that both procedures take.
NamedValues whoBuysWhat(const Enquiry &enquiry)
{
    const Size &size = enquiry.piece.size;
    // The sizes go in without allowances, and the shape follows from them: a piece of 50 × 0 × 300
    // that is no ring is sent as "圆料", one of 50 × 80 × 300 as "方料".
    return {{"OrgId", session().orgId},
            {"CustId", enquiry.customerId},
            {"SteelId", enquiry.steelId},
            {"SalesType", enquiry.salesType},
            {"Shape", shapeName(enquiry.piece.shape())},
            {"Thick", size.thick},
            {"Width", size.width},
            {"Length", size.length}};
}

// Empty parts are dropped, so "A|" yields one item and an empty text none. That matters for
// tolerances, because applyOnlyTolerance() acts only on a list of exactly one.
QStringList itemsIn(const QString &joined)
{
    return joined.split(u'|', Qt::SkipEmptyParts);
}

} // namespace

PriceList::Allowance StoredPriceList::allowanceFor(const Enquiry &enquiry)
{
    const NamedValues options = {{"MarginType", ""}, {"MarginByBan", 0}, {"IsOrderBy", 1}};
    const ProcedureResult answer = callProcedure("Sp_Get_Margin", whoBuysWhat(enquiry) + options);
    if (answer.refused())
        return {.size = {}, .warning = answer.message()};
    return {.size = {answer.number("ThickAdd"), answer.number("WidthAdd"), answer.number("LengthAdd")}};
}

PriceList::Quote StoredPriceList::quoteFor(const Enquiry &enquiry)
{
    // The allowances are sent beside the bare sizes, so the enquiry must already hold the ones
    // that the quote is meant to cover.
    const Size &allowance = enquiry.piece.allowance;
    const NamedValues details = {{"IsTax", enquiry.isTax},
                                 {"IsFromCust", enquiry.isFromCust},
                                 {"Production", enquiry.production},
                                 {"ProdType", enquiry.prodType},
                                 {"HotType", enquiry.hotType},
                                 {"ThickAdd", allowance.thick},
                                 {"WidthAdd", allowance.width},
                                 {"LengthAdd", allowance.length},
                                 {"Qty", enquiry.count},
                                 {"Weight", enquiry.netWeight},
                                 {"IsNetSize", false}};
    const ProcedureResult answer = callProcedure("Sp_Get_Prices", whoBuysWhat(enquiry) + details);
    // The prices are read whether or not the server refused, so a caller has to look at the
    // warning to tell a real 0 from a failed rule.
    return {.material = {answer.number("MPrice"), answer.text("MUnit")},
            .processing = {answer.number("PPrice"), answer.text("PUnit")},
            .area = answer.number("PArea"),
            .heatTreatment = {answer.number("HPrice"), answer.text("HUnit")},
            .warning = answer.refused() ? answer.message() : QString()};
}

SalesTypes salesTypesOf(qint64 customerId)
{
    std::vector<TSalesTypes> types;
    for (const DataRow &row : query("EXEC Sp_Get_SalesType :customer", {{"customer", customerId}}))
        types.push_back({.SalesType = row.text("SalesType"),
                         .DefaultWt = row.text("DefaultWt"),
                         .ParentType = row.text("ParentType"),
                         .ProdType = itemsIn(row.text("ProdTypes")),
                         .Tolerance = itemsIn(row.text("Tolerance"))});
    return types;
}

QStringList steelOrigins()
{
    // The blank item is put in front of the query's result, which keeps it at index 0 whatever the
    // table holds.
    return QStringList{""} + queryTexts("SELECT Production FROM BS_Steel_Production ORDER BY Id");
}

} // namespace quvex::sales
