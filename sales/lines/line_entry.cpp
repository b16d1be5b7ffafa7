/*
 * Works out what has to follow when values reach a sales line. For edits, changed() looks up each
 * field's consequence, completes dependent fields, passes questions to the calculator and then
 * either calculates the line once or merely reprices it. addImported() and addBlank() append a row
 * and complete its steel and weighing, but only the imported row is calculated. The calculator is
 * shared and holds the questions, so these must be asked before CalculateLine().
 */
#include "sales/lines/line_entry.h"

#include "basedata/steel/steel_catalogue.h"
#include "sales/lines/charges.h"

namespace quvex::sales {

namespace {

bool isPriceField(const QString &field)
{
    return std::ranges::any_of(Charges, [&](const Charge *charge) { return charge->uses(field); });
}

/// What an imported line leaves to the price list.
Questions questionsLeftBy(const DataRow &line)
{
    // One given allowance is enough to keep the price list's margin away. With ThickAdd 2, MPrice
    // null, PPrice 30 and HPrice null, the result is IsMaterial | IsHot.
    const bool hasAllowance = !line.isNull("ThickAdd") || !line.isNull("WidthAdd") || !line.isNull("LengthAdd");
    return (hasAllowance ? 0 : IsMargin) | (line.isNull("MPrice") ? IsMaterial : 0)
           | (line.isNull("PPrice") ? IsProd : 0) | (line.isNull("HPrice") ? IsHot : 0);
}

} // namespace

void LineEntry::changed(const DataRow &line, const QStringList &fields, Entered how, const LineContext &context) const
{
    // After a paste, questions still open from before force a calculation even if none of the
    // pasted fields has a consequence.
    bool needsCalculation = how == Entered::Pasted && m_calculator.hasOpenQuestions();
    for (const QString &field : fields) {
        const auto consequence = m_consequences.constFind(field);
        if (consequence == m_consequences.cend())
            continue;
        complete(line, consequence->completes, how);
        m_calculator.ask(consequence->when(how));
        // A ticked field that waits adds no need to calculate, but its questions have been asked
        // already, and another field in the same change can still trigger the calculation.
        needsCalculation |= !(consequence->waitsWhenTicked && line.flag(field));
    }
    if (needsCalculation)
        return m_calculator.CalculateLine(line, context);

    for (const QString &field : fields) {
        if (isPriceField(field))
            repriceLine(line, field, context.customer);
    }
}

void LineEntry::complete(const DataRow &line, Completion completion, Entered how) const
{
    switch (completion) {
    case Completion::None:
        return;
    case Completion::SteelFromShortCode:
        m_steels.completeFromShortCode(line);
        return;
    case Completion::SteelFromCode:
        m_steels.completeFromCode(line);
        return;
    case Completion::SalesType:
        how == Entered::Typed ? m_salesTypes.applyChoice(line) : m_salesTypes.applyDefaultWeighing(line);
        return;
    }
}

void LineEntry::addImported(MemoryTable &lines, const NamedValues &values, const LineContext &context) const
{
    // The unit is set before the imported values, so that a PUnit among them replaces it.
    const DataRow line = lines.append({{"PUnit", unit::Piece}});
    line.set(values);
    m_steels.completeFromCode(line);
    m_salesTypes.applyDefaultWeighing(line);
    if (line.isNull("Tolerance") && context.shown.contains("Tolerance"))
        applyOnlyTolerance(line, m_salesTypes.of(line));
    // The questions are read off the line before it is calculated, while a null still means that
    // the import gave no value.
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
