#pragma once

#include <QString>

#include <optional>

namespace quvex {

/// The shortest text with at most 15 significant digits, which hides binary dust: 55.98 × 7 reads "391.86".
QString numberToText(double value);

/// A finite number written with a decimal point. Blanks around it are allowed, thousands separators are not.
std::optional<double> parseNumber(QStringView text);

/// Rounds as a person rounds the written number: halves go away from zero, and 2.675 becomes 2.68 although the
/// nearest double lies just below it.
double roundHalfAway(double value, int decimals);

/// The value rounded by roundHalfAway(), with exactly that many decimals.
QString fixedText(double value, int decimals);

/// Money as a whole number of cents, for sums and differences that must be exact.
qint64 toCents(double amount);
constexpr double fromCents(qint64 cents)
{
    return static_cast<double>(cents) / 100;
}

} // namespace quvex
