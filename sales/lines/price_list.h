#pragma once

#include "sales/lines/weights.h"

namespace quvex::sales {

/// What allowances and prices depend on.
struct Enquiry
{
    qint64 customerId = 0;
    bool isTax = false;
    bool isFromCust = false;
    qint64 steelId = 0;
    QString salesType = {};
    QString production = {};
    QString prodType = {};
    QString hotType = {};
    Piece piece;
    int count = 0;
    double netWeight = 0;
};

struct Rate
{
    double price = 0;
    QString unit = {};
};

/// The company's rules for allowances and prices.
class PriceList
{
public:
    struct Allowance
    {
        Size size;
        QString warning = {}; ///< Why there is none.
    };

    struct Quote
    {
        Rate material;
        Rate processing;
        double area = 0; ///< In the unit of `processing`.
        Rate heatTreatment;
        QString warning = {}; ///< What was wrong with a rule.
    };

    virtual ~PriceList() = default;
    virtual Allowance allowanceFor(const Enquiry &enquiry) = 0;
    virtual Quote quoteFor(const Enquiry &enquiry) = 0;
};

} // namespace quvex::sales
