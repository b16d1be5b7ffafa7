/*
 * Tries a text as a range first and then as a slash-separated list, in which a single number
 * counts as a list of one.
 */
#include "finance/query/invoice_numbers.h"

#include <QRegularExpression>

namespace quvex::finance {

qint64 invoiceCount(const QString &numbers)
{
    static const QRegularExpression range(R"(^(\d{5,10})-(\d{5,10})$)");
    static const QRegularExpression list(R"(^\d{5,10}(/\d{5,10})*$)");

    // Both ends count, so "10001-10005" gives 10005 - 10001 + 1 = 5.
    if (const QRegularExpressionMatch ends = range.match(numbers); ends.hasMatch())
        return ends.captured(2).toLongLong() - ends.captured(1).toLongLong() + 1;
    return list.match(numbers).hasMatch() ? numbers.count('/') + 1 : 0;
}

} // namespace quvex::finance
