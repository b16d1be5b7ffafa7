#pragma once

#include <QString>

#include <optional>

/// The ranges and numbers of pricing rules. A range includes both its ends and has at most two decimals, so an end that
/// is to be left out is written 0.01 inside it. A start of 0 and an end of 9999 or 99999 are open.
namespace quvex::basedata {

/// A range as a quotation prints it: "≤20", "10< X ≤20". Empty when it does not restrict.
QString RangeText(bool applies, double start, double end);

/// Digits without a sign or a leading zero, and at most two decimals.
bool isPlainNumber(const QString &text);

struct RangeFault
{
    QString message;
    bool isAtEnd = false; ///< Else the start is to be corrected.
};

/// What is wrong with the typed ends of the range of `measure` ("厚度").
std::optional<RangeFault> rangeFault(const QString &measure, const QString &start, const QString &end);

} // namespace quvex::basedata
