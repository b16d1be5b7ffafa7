#pragma once

#include "basedata/pricing/scope_panel.h"

/// What the price list and the window of price limits both say about the three kinds of price rule.
namespace quvex::basedata {

Scope materialScope();
Scope processingScope();
Scope heatScope();

/// The grid's columns for the drop-down lists of each scope.
GridColumns materialColumns();
GridColumns processingColumns();
GridColumns heatColumns();

/// The columns of a price pair. With "Low" they are those of the lowest price.
GridColumns priceColumns(const QString &stem, const QString &unitCaption);

} // namespace quvex::basedata
