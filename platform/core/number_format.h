#pragma once

#include <QList>
#include <QString>

namespace quvex {

/// Writes numbers by a pattern: "0" is a digit that is always written, "#" one that is written when it counts, ","
/// anywhere among them groups the thousands, and other text around them stays as it is ("共0行"). Patterns for
/// negative numbers and for zero may follow after ";". An empty pattern writes as numberToText() does.
class NumberFormat
{
public:
    explicit NumberFormat(const QString &pattern = {});

    QString text(double value) const;

private:
    struct Section
    {
        QString prefix;
        QString suffix;
        int wholeDigits = 0;
        int leastDecimals = 0;
        int mostDecimals = 0;
        bool grouped = false;
        bool hasDigits = false;

        explicit Section(const QString &pattern);
        QString text(double magnitude) const;
    };

    QList<Section> m_sections;
};

} // namespace quvex
