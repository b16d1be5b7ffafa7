#pragma once

#include "sales/lines/line_calculator.h"
#include "sales/lines/sales_types.h"

namespace quvex::sales {

/// How a value got into its cell.
enum class Entered { Typed, FilledDown, Pasted };

/// What follows when values are entered on the lines of a sales contract: which fields complete each other, which
/// questions go to the price list, and whether the line is calculated or merely repriced.
class LineEntry
{
public:
    LineEntry(const basedata::SteelCatalogue &steels, const SalesTypes &salesTypes, LineCalculator &calculator)
        : m_steels(steels), m_salesTypes(salesTypes), m_calculator(calculator)
    {
    }

    /// `line` has new values in `fields`.
    void changed(const DataRow &line, const QStringList &fields, Entered how, const LineContext &context) const;

    /// Appends a line from a workbook. The allowances and prices that `values` lack come from the price list.
    void addImported(MemoryTable &lines, const NamedValues &values, const LineContext &context) const;

    /// Appends a line that is still to be given its sizes. An empty `wtType` is the sales type's own.
    void addBlank(MemoryTable &lines, const QString &salesType, const QString &wtType, const QString &steelCode) const;

private:
    void complete(const DataRow &line, const QString &field, Entered how) const;

    const basedata::SteelCatalogue &m_steels;
    const SalesTypes &m_salesTypes;
    LineCalculator &m_calculator;
};

} // namespace quvex::sales
