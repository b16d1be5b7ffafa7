#pragma once

#include <QDateTime>

namespace quvex {

/// The whole days from `moment` to the start of today: yesterday morning is 0, the morning before 1.
inline qint64 wholeDaysBeforeToday(const QDateTime &moment)
{
    constexpr qint64 secondsPerDay = 24 * 60 * 60;
    return moment.secsTo(QDate::currentDate().startOfDay()) / secondsPerDay;
}

} // namespace quvex
