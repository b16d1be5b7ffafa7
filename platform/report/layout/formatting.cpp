/*
 * Turns a value into text, choosing by its type and the pattern between a number format, a date
 * format and plain text.
 */
#include "platform/report/layout/formatting.h"

#include "platform/core/number_format.h"
#include "platform/data/value.h"

namespace quvex::report {

namespace {

QString formatNumber(double value, const QString &pattern)
{
    // Each pattern is parsed once and kept. There is no lock, so calls must come from one thread
    // at a time.
    static QHash<QString, NumberFormat> known;
    const auto format = known.constFind(pattern);
    return (format != known.cend() ? *format : *known.insert(pattern, NumberFormat(pattern))).text(value);
}

QString formatDate(const QDateTime &moment, QString pattern)
{
    // Without hours there are no minutes, and people do write "yyyy-mm-dd".
    if (!pattern.contains('h', Qt::CaseInsensitive))
        pattern.replace('m', 'M');
    return moment.toString(pattern);
}

} // namespace

bool isNumberValue(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
}

QString formatValue(const QVariant &value, const QString &pattern)
{
    if (!pattern.isEmpty()) {
        if (isNumberValue(value))
            return formatNumber(value.toDouble(), pattern);
        const bool isDate = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
        // A '0' or '#' marks a number pattern, so a date that meets "0.00" is shown as plain text.
        if (isDate && !pattern.contains('0') && !pattern.contains('#'))
            return formatDate(value.toDateTime(), pattern);
    }
    return asText(value);
}

} // namespace quvex::report
