#pragma once

// The aggregates that the engine registers with SQLite, by the names under which statements call them.

// The aggregates whose meaning SQLite's own do not have. Each returns its name in SQL.

#include "server/tsql/sqlite.h"

namespace quvex::tsql {

/// The exact sum of decimals of the scale `scale`.
std::string decimalSumAggregate(Sqlite &sqlite, int scale);
/// The value of the only row: NULL for none, and an error for several.
std::string singleValueAggregate(Sqlite &sqlite);
/// STRING_AGG(text, separator, keys…), in the order of the keys.
std::string joinedTextAggregate(Sqlite &sqlite, const std::vector<bool> &descending);

} // namespace quvex::tsql
