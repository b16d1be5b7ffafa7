#pragma once

#include <QList>
#include <QString>

namespace quvex {

/// The one look of each kind of number, for the boxes, columns and printouts that are given no format of their own.
/// Their names stand for them wherever a pattern is taken: `.format("price")` on a column, `[MPrice:price]` in a
/// template.
namespace looks {
/// Money, with the thousands grouped: "11,582.36".
inline const QString amount = QStringLiteral(",0.00");
/// A unit price: two decimals, and up to four where they count: "13.80", "0.0125".
inline const QString price = QStringLiteral("0.00##");
/// Kilograms: two decimals, and the third where it counts: "746.60", "12.167".
inline const QString weight = QStringLiteral("0.00#");
/// Money with a customer's decimals; "amount0" to "amount4" name these.
QString amountWith(int decimals);
} // namespace looks

/// Writes numbers by a pattern: "0" is a digit that is always written, "#" one that is written when it counts, ","
/// anywhere among them groups the thousands, and other text around them stays as it is ("共0行"). Patterns for
/// negative numbers and for zero may follow after ";". An empty pattern writes as numberToText() does; a name of
/// `looks` writes by that look.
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
