#pragma once

#include "sales/lines/price_list.h"
#include "sales/lines/sales_types.h"

/// What a contract line asks of the pricing rules in the database.
namespace quvex::sales {

/// Each answer is one call of the server.
class StoredPriceList : public PriceList
{
public:
    Allowance allowanceFor(const Enquiry &enquiry) override;
    Quote quoteFor(const Enquiry &enquiry) override;
};

/// For customer 0, the company's own.
SalesTypes salesTypesOf(qint64 customerId);

/// An empty item, then the origins of steel.
QStringList steelOrigins();

} // namespace quvex::sales
