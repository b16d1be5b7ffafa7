/*
 * Rounds amounts, orders the three sizes of a piece and spells an amount in Chinese capitals.
 */
#include "shell/helpers/amounts.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quvex {

double RoundToDigits(double value, int digits)
{
    return roundHalfAway(value, digits);
}

double PickOfThree(int index, double thick, double width, double length)
{
    // Without a width the order length, 0, thick is kept. Otherwise thick 20, width 100 and length
    // 50 become 100, 50, 20, so index 2 gives 50.
    std::array sizes{length, width, thick};
    if (width != 0)
        std::ranges::sort(sizes, std::greater());
    return index >= 1 && index <= 3 ? sizes[size_t(index - 1)] : 0;
}

QString AmountInChinese(double amount)
{
    static const QString numerals = "零壹贰叁肆伍陆柒捌玖";
    static const QString units = "万仟佰拾亿仟佰拾万仟佰拾元角分";
    static const std::pair<QString, QString> contractions[] = {
        {"零元", "元"}, {"零拾", "零"}, {"零佰", "零"},   {"零仟", "零"}, {"零万", "万"},
        {"零亿", "亿"}, {"亿万", "亿"}, {"零零零", "零"}, {"零零", "零"}, {"零万", "万"},
        {"零亿", "亿"}, {"亿万", "亿"}, {"零元", "元"},
    };

    const double cents = std::nearbyint(amount * 100);
    // Written as a negation so that NaN is refused too. Below the limit there are at most 15
    // digits, one for each character of `units`.
    if (!(std::abs(cents) < 1e15))
        throw Error("金额过大，无法转换为大写");
    const QString digits = QString::number(qint64(std::abs(cents)));
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i)
        text.append(numerals[digits[i].digitValue()]).append(units[units.size() - digits.size() + i]);

    // The order matters. 1005 starts as "壹仟零佰零拾伍元零角零分"; the unit pairs shrink first, then "零零"
    // becomes "零", leaving "壹仟零伍元零角零分" for the last step.
    for (const auto &[from, to] : contractions)
        text.replace(from, to);
    text.replace("零角", text.contains("零分") ? "整" : "零").remove("零分");
    return cents < 0 ? "负" + text : text;
}

} // namespace quvex
