#pragma once

#include "sales/lines/contract_line.h"
#include "sales/lines/price_list.h"

namespace quvex::basedata {
class SteelCatalogue;
}

namespace quvex::sales {

/// What the next calculation takes anew from the price list, in place of what the line says.
enum Question { IsMargin = 1, IsMaterial = 2, IsProd = 4, IsHot = 8 };
using Questions = unsigned;
constexpr Questions AllPrices = IsMaterial | IsProd | IsHot;
constexpr Questions AllQuestions = IsMargin | AllPrices;

/// What the contract around a line contributes to its calculation.
struct LineContext
{
    CustomerTerms customer;
    int weightDigits = 2;
    bool isFromCust = false; ///< The customer brings the steel: no allowances and no price for it.
    bool isFree = false;     ///< No prices are looked up.
    bool isTax = false;
    ShownFields shown;
};

/// Turns what the clerk entered on a line of a sales contract into its allowances, weights, prices and amounts.
///
/// A price that he has corrected stands until something changes that prices depend on. Such changes raise questions
/// for the price list, which stay open until a line is complete enough to ask them.
class LineCalculator
{
public:
    LineCalculator(const basedata::SteelCatalogue &steels, PriceList &prices) : m_steels(steels), m_prices(prices) {}

    void ask(Questions questions) { m_open |= questions; }
    /// The same, dropping the questions that were open.
    void askOnly(Questions questions) { m_open = questions; }
    bool hasOpenQuestions() const { return m_open != 0; }

    /// At most two enquiries, and none without an open question. A line in use keeps its allowances and weights, and a
    /// locked one is left alone. Throws Error for a steel that is not on sale.
    void CalculateLine(const DataRow &line, const LineContext &context);

    /// What the price list had to say since the last call, each text once.
    QStringList takeWarnings() { return std::exchange(m_warnings, {}); }

private:
    Size settleAllowance(const DataRow &line, const Enquiry &enquiry, const LineContext &context);
    void settlePrices(const DataRow &line, const Enquiry &enquiry, const LineContext &context);
    void warn(const QString &text);

    const basedata::SteelCatalogue &m_steels;
    PriceList &m_prices;
    Questions m_open = 0;
    QStringList m_warnings;
};

} // namespace quvex::sales
