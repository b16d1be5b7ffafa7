/*
 * Checks, reads and prints amounts that the module keeps as whole cents.
 */
#include "finance/common/money.h"

#include "platform/core/number_format.h"
#include "platform/core/numbers.h"

#include <QRegularExpression>

namespace quvex::finance {

bool isAmount(const QString &text)
{
    // "-12.5" and "12." match; an empty text, ".5", "+3" and "1.234" do not.
    static const QRegularExpression pattern(R"(^-?\d+(\.\d{0,2})?$)");
    return pattern.match(text).hasMatch();
}

Cents centsOf(const QString &text)
{
    return toCents(parseNumber(text).value_or(0));
}

QString amountText(Cents amount)
{
    return numberToText(fromCents(amount));
}

QString amountLook(Cents amount)
{
    static const NumberFormat look(looks::amount);
    return look.text(fromCents(amount));
}

} // namespace quvex::finance
