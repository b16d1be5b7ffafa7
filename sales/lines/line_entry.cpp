#include "sales/lines/line_entry.h"

#include "basedata/steel/steel_catalogue.h"
#include "sales/lines/charges.h"

namespace quvex::sales {

namespace {

/// The questions that a new value in a field raises.
struct Consequence
{
    Questions typed = 0;
    Questions filledDown = 0;
    Questions pasted = 0;

    Questions when(Entered how) const
    {
        return how == Entered::Typed ? typed : how == Entered::FilledDown ? filledDown : pasted;
    }
};

constexpr Consequence always(Questions questions)
{
    return {questions, questions, questions};
}

/// Every field that the calculation reads, apart from prices and units.
const QHash<QString, Consequence> Consequences = {
    {"SalesType", always(AllQuestions)},
    {"SteelNo", always(AllQuestions)},
    {"SteelCode", always(AllQuestions)},
    {"Thick", always(AllQuestions)},
    {"Width", always(AllQuestions)},
    {"Length", always(AllQuestions)},
    {"IsRing", always(AllQuestions)},
    {"Qty", always(AllQuestions)},
    {"IsHandWt", {.typed = AllPrices, .filledDown = AllQuestions, .pasted = AllPrices}},
    {"Weight", {.typed = AllPrices, .filledDown = AllQuestions, .pasted = AllPrices}},
    {"ThickAdd", {.typed = AllPrices}},
    {"WidthAdd", {.typed = AllPrices}},
    {"LengthAdd", {.typed = AllPrices}},
    {"Production", always(IsMaterial)},
    {"ProdType", always(IsMaterial | IsProd)},
    {"HotType", {.typed = IsHot}},
    {"WtType", {}},
};

bool isPriceField(const QString &field)
{
    return std::ranges::any_of(Charges, [&](const Charge *charge) { return charge->uses(field); });
}

/// What an imported line leaves to the price list.
Questions questionsLeftBy(const DataRow &line)
{
    const bool hasAllowance = !line.isNull("ThickAdd") || !line.isNull("WidthAdd") || !line.isNull("LengthAdd");
    return (hasAllowance ? 0 : IsMargin) | (line.isNull("MPrice") ? IsMaterial : 0)
           | (line.isNull("PPrice") ? IsProd : 0) | (line.isNull("HPrice") ? IsHot : 0);
}

} // namespace

void LineEntry::changed(const DataRow &line, const QStringList &fields, Entered how, const LineContext &context) const
{
    bool needsCalculation = how == Entered::Pasted && m_calculator.hasOpenQuestions();
    for (const QString &field : fields) {
        const auto consequence = Consequences.constFind(field);
        if (consequence == Consequences.cend())
            continue;
        complete(line, field, how);
        m_calculator.ask(consequence->when(how));
        // Who ticks 手重 is about to type the weight.
        needsCalculation |= !(field == "IsHandWt" && line.flag(field));
    }
    if (needsCalculation)
        return m_calculator.CalculateLine(line, context);

    for (const QString &field : fields) {
        if (isPriceField(field))
            repriceLine(line, field, context.customer);
    }
}

void LineEntry::complete(const DataRow &line, const QString &field, Entered how) const
{
    if (field == "SteelNo")
        m_steels.completeFromShortCode(line);
    else if (field == "SteelCode")
        m_steels.completeFromCode(line);
    else if (field == "SalesType" && how == Entered::Typed)
        m_salesTypes.applyChoice(line);
    else if (field == "SalesType")
        m_salesTypes.applyDefaultWeighing(line);
}

void LineEntry::addImported(MemoryTable &lines, const NamedValues &values, const LineContext &context) const
{
    const DataRow line = lines.append({{"PUnit", unit::Piece}});
    line.set(values);
    m_steels.completeFromCode(line);
    m_salesTypes.applyDefaultWeighing(line);
    if (line.isNull("Tolerance") && context.shown.contains("Tolerance"))
        applyOnlyTolerance(line, m_salesTypes.of(line));
    m_calculator.askOnly(questionsLeftBy(line));
    m_calculator.CalculateLine(line, context);
}

void LineEntry::addBlank(MemoryTable &lines, const QString &salesType, const QString &wtType,
                         const QString &steelCode) const
{
    const DataRow line = lines.append({{"SalesType", salesType}, {"WtType", wtType}, {"SteelCode", steelCode}});
    for (const char *field : {"Thick", "ThickAdd", "Width", "WidthAdd", "Length", "LengthAdd", "Weight"})
        line.set(field, 0);
    m_steels.completeFromCode(line);
    m_salesTypes.applyDefaultWeighing(line);
}

} // namespace quvex::sales
