#pragma once

#include <QVariant>

namespace quvex::report {

bool isNumberValue(const QVariant &value);

/// A number by a pattern such as "0.00", "0.###" or "#,##0.00"; a date by one such as "yyyy-MM-dd HH:mm" or
/// "yyyy年M月d日". Without a pattern, and for other values, the plain text.
QString formatValue(const QVariant &value, const QString &pattern);

} // namespace quvex::report
