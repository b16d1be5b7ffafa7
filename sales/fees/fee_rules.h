#pragma once

#include <QStringList>

namespace quvex {
class DataRow;
}

namespace quvex::sales {

/// What a fee must be like to be stored.
struct FeeRules
{
    QStringList units;
    bool takesOtherUnits = false;
    bool needsQuantity = true;
    bool asksAboutZeroPrice = false; ///< Otherwise it is refused.
};

struct FeeFault
{
    QString text;
    QString field;
    bool isQuestion = false; ///< The user may go on all the same.
};

/// Of a row with Item, Qty, Price and Unit, in the order in which they are reported.
QList<FeeFault> feeFaults(const DataRow &fee, const FeeRules &rules);

/// Price times quantity; times the weight for a fee per "Kg" that has one. Negative for a discount.
double feeAmount(const DataRow &fee);

} // namespace quvex::sales
