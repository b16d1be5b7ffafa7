/*
 * Turns stored ranges into the text of a quotation, and checks the numbers and ranges that users
 * type.
 */
#include "basedata/pricing/ranges.h"

#include "platform/core/numbers.h"

#include <QRegularExpression>

namespace quvex::basedata {

QString RangeText(bool applies, double start, double end)
{
    const bool isOpenAbove = end == 9999 || end == 99999;
    if (!applies || (start == 0 && isOpenAbove))
        return {};
    // A range of one value prints as that number, without a sign.
    if (start == end)
        return numberToText(start);

    // 10.01 to 20 prints "10< X ≤20", and 10 to 19.99 prints "10≤ X <20". The step of 0.01 is
    // taken in whole cents, which avoids the rounding errors of doubles.
    const bool leavesOutStart = numberToText(start).endsWith(".01");
    const bool leavesOutEnd = numberToText(end).endsWith(".99");
    const QString low = numberToText(leavesOutStart ? fromCents(toCents(start) - 1) : start);
    const QString high = leavesOutEnd ? "<" + numberToText(fromCents(toCents(end) + 1)) : "≤" + numberToText(end);
    if (start == 0)
        return high;
    if (isOpenAbove)
        return (leavesOutStart ? ">" : "≥") + low;
    return low + (leavesOutStart ? "< X " : "≤ X ") + high;
}

bool isPlainNumber(const QString &text)
{
    // "0" and "0.5" pass; "05", ".5" and "1.234" do not. \z is stricter than $, which would let a
    // final line break through.
    static const QRegularExpression pattern(R"(\A(?!0\d)\d+(\.\d{1,2})?\z)");
    return pattern.match(text).hasMatch();
}

std::optional<RangeFault> rangeFault(const QString &measure, const QString &start, const QString &end)
{
    if (start.isEmpty() || end.isEmpty())
        return RangeFault{measure + "范围不能为空 ..."};

    const std::optional<double> low = parseNumber(start), high = parseNumber(end);
    if (low && high && *high < *low)
        return RangeFault{QString("%1至不能小于%1始 ...").arg(measure)};
    // If the start is well formed, the fault must lie in the end, and isAtEnd says so.
    if (!isPlainNumber(start) || !isPlainNumber(end))
        return RangeFault{measure + "格式不正确 ...", isPlainNumber(start)};
    return std::nullopt;
}

} // namespace quvex::basedata
