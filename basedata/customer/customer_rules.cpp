/*
 * Holds the text rules for customer numbers, limits, short names and contact details, as plain
 * functions without database or form access.
 */
#include "basedata/customer/customer_rules.h"

#include "platform/core/numbers.h"

#include <QRegularExpression>

namespace quvex::basedata {

QString numberPrefix(const QString &custNumber)
{
    // Only digits at the very end go: A1-20 becomes A1-, and a number of digits alone leaves an
    // empty prefix.
    static const QRegularExpression serial(R"(\d+$)");
    return QString(custNumber).remove(serial);
}

bool isCreditLimit(const QString &text)
{
    // "5000" passes; "0.00" and unreadable text both come out as 0 and are refused.
    return text == "0" || parseNumber(text).value_or(0) != 0;
}

QString aliasFault(const QString &alias)
{
    static const QRegularExpression chinese(R"([\x{4E00}-\x{9FA5}])");
    // One Chinese character is enough to apply the limit of 2 to 6, which then counts Latin
    // letters too.
    if (!alias.contains(chinese))
        return {};
    if (alias.size() < 2)
        return "客户简称不能少于2个字，请检查 ...";
    if (alias.size() > 6)
        return "客户简称不能多余6个字，请检查 ...";
    return {};
}

bool isMobileNumber(const QString &text)
{
    static const QRegularExpression mobile(R"(^1\d{10}$)");
    return text.contains(mobile);
}

bool isEmailAddress(const QString &text)
{
    static const QRegularExpression address(R"(^[a-zA-Z0-9_.-]+@[a-zA-Z0-9-]+(\.[a-zA-Z0-9-]+)*\.[a-zA-Z0-9]{2,6}$)");
    return text.contains(address);
}

} // namespace quvex::basedata
