#pragma once

#include <QString>

namespace quvex::finance {

/// Whatever the module adds up or shares out is a whole number of cents, so that nothing is lost or left as dust.
using Cents = qint64;

/// Whether the text is an amount as the windows take it: a sign, digits and at most two decimals.
bool isAmount(const QString &text);
/// 0 for a text that is no number.
Cents centsOf(const QString &text);
/// The shortest text, as it is typed: "300", "-0.5".
QString amountText(Cents amount);
/// As an amount looks wherever it is shown: "11,582.36".
QString amountLook(Cents amount);

} // namespace quvex::finance
