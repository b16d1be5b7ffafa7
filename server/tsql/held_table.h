#pragma once

// The rows of table variables and table functions, held in memory.

#include "server/tsql/value.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace quvex::tsql {

/// Refuses more values than a runaway statement may be allowed to hold in memory.
void checkHeldValues(std::size_t rows, std::size_t columns);

/// The rows of a table variable or of a table function's result. Indexes are built when they are first needed.
class HeldTable
{
public:
    const std::vector<Row> &rows() const { return m_rows; }

    void append(Row row);
    /// Returns the value that was there.
    SqlValue exchange(std::size_t row, int column, SqlValue value);
    void remove(const std::vector<std::int64_t> &rows);

    /// The rows that may have these values in the columns of `key`, in order. Valid until the table changes.
    const std::vector<std::size_t> &candidates(const std::vector<int> &key, Arguments values);
    /// Whether another row has the same values in the columns of `key`.
    bool hasTwin(std::size_t row, const std::vector<int> &key);

    std::optional<std::int64_t> lastIdentity;

private:
    using HashIndex = std::unordered_map<std::size_t, std::vector<std::size_t>>;
    HashIndex &index(const std::vector<int> &key);

    std::vector<Row> m_rows;
    std::map<std::vector<int>, HashIndex> m_indexes;
};

} // namespace quvex::tsql
