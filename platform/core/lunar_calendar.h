#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace quvex {

/// A day of the Chinese lunar calendar.
struct LunarDate
{
    int year = 0; ///< The solar year in which the lunar year began.
    int month = 0;
    bool isLeapMonth = false;
    int day = 0;

    /// "正月初一", "闰六月廿三".
    QString name() const;

    bool operator==(const LunarDate &) const = default;
};

/// The lunar date of a day from 1990 to 2060; nothing for a day that the calendar does not reach.
std::optional<LunarDate> toLunarDate(QDate date);

/// The name of the solar term ("立春") that begins on `date`; empty on all other days.
QString solarTermOn(QDate date);

} // namespace quvex
