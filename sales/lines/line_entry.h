#pragma once

#include "sales/lines/line_calculator.h"
#include "sales/lines/sales_types.h"

namespace quvex::sales {

/// How a value got into its cell.
enum class Entered { Typed, FilledDown, Pasted };

/// What else a field's new value fills in before the line is worked out.
enum class Completion {
    None,
    SteelFromShortCode,
    SteelFromCode,
    SalesType ///< The type's way of weighing and tolerance, when the clerk chose it; else only an empty WtType.
};

/// What follows a new value in a field: the questions for the price list, by how the value came.
struct Consequence
{
    Questions typed = 0;
    Questions filledDown = 0;
    Questions pasted = 0;
    Completion completes = Completion::None;
    /// Who ticks it is about to type the weight: the line waits for that.
    bool waitsWhenTicked = false;

    Questions when(Entered how) const
    {
        return how == Entered::Typed ? typed : how == Entered::FilledDown ? filledDown : pasted;
    }
};

constexpr Consequence always(Questions questions)
{
    return {questions, questions, questions};
}

/// By field. A field without one raises no question, and a line whose other fields are as they were is only repriced.
using Consequences = QHash<QString, Consequence>;

/// What follows when values are entered on the lines of a sales contract: which fields complete each other, which
/// questions go to the price list, and whether the line is calculated or merely repriced.
class LineEntry
{
public:
    LineEntry(const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes, LineCalculator &calculator,
              const Consequences &consequences)
        : m_steels(steels), m_salesTypes(salesTypes), m_calculator(calculator), m_consequences(consequences)
    {
    }

    /// `line` has new values in `fields`.
    void changed(const DataRow &line, const QStringList &fields, Entered how, const LineContext &context) const;

    /// Appends a line from a workbook. The allowances and prices that `values` lack come from the price list.
    void addImported(MemoryTable &lines, const NamedValues &values, const LineContext &context) const;

    /// Appends a line that is still to be given its sizes. An empty `wtType` is the sales type's own.
    void addBlank(MemoryTable &lines, const QString &salesType, const QString &wtType, const QString &steelCode) const;

private:
    void complete(const DataRow &line, Completion completion, Entered how) const;

    const basedata::SteelCatalogue &m_steels;
    const SalesTypes &m_salesTypes;
    LineCalculator &m_calculator;
    const Consequences &m_consequences;
};

} // namespace quvex::sales
