// The rows of table variables and table functions, with the hash indexes that their keys and lookups need.

#include "server/tsql/held_table.h"

#include "server/tsql/failure.h"

#include <algorithm>
#include <numeric>

namespace quvex::tsql {

namespace {

constexpr std::size_t MaxHeldValues = 30'000'000;

std::size_t addToHash(std::size_t hash, const SqlValue &value)
{
    return hash * 31 + hashValue(value);
}

std::size_t hashKey(const Row &row, const std::vector<int> &key)
{
    std::size_t hash = 0;
    for (const int column : key)
        hash = addToHash(hash, row[column]);
    return hash;
}

} // namespace

void checkHeldValues(std::size_t rows, std::size_t columns)
{
    // Each row counts as one value more than its columns, so rows are limited too: with 9 columns,
    // 3,000,000 rows make exactly 30,000,000 and pass, one more is refused.
    if (rows * (columns + 1) > MaxHeldValues)
        fail("一条语句处理的数据过多，请分批处理");
}

void HeldTable::append(Row row)
{
    checkHeldValues(m_rows.size(), row.size());
    // Runs before the push, while the size is still the new row's position; so positions in a
    // bucket stay ascending.
    for (auto &[key, index] : m_indexes)
        index[hashKey(row, key)].push_back(m_rows.size());
    m_rows.push_back(std::move(row));
}

SqlValue HeldTable::exchange(std::size_t row, int column, SqlValue value)
{
    // Positions do not move here, so indexes over other columns stay right and are kept.
    std::erase_if(m_indexes, [column](const auto &index) { return std::ranges::count(index.first, column); });
    return std::exchange(m_rows[row][column], std::move(value));
}

void HeldTable::remove(const std::vector<std::int64_t> &rows)
{
    // Erasing shifts positions, which outdates every index. Rows are first emptied, then erased in
    // one pass, so the given numbers stay valid throughout.
    m_indexes.clear();
    for (const std::int64_t row : rows)
        m_rows[row].clear();
    std::erase_if(m_rows, [](const Row &row) { return row.empty(); });
}

const std::vector<std::size_t> &HeldTable::candidates(const std::vector<int> &key, Arguments values)
{
    static const std::vector<std::size_t> none;
    const HashIndex &rows = index(key);
    const bool hasNull = std::ranges::any_of(values, &SqlValue::isNull);
    // A NULL matches nothing. Otherwise the fold must mirror hashKey(): start at 0, values in the
    // order of `key`.
    const auto found =
        hasNull ? rows.end() : rows.find(std::accumulate(values.begin(), values.end(), std::size_t(0), addToHash));
    return found == rows.end() ? none : found->second;
}

bool HeldTable::hasTwin(std::size_t row, const std::vector<int> &key)
{
    const Row &values = m_rows[row];
    if (std::ranges::any_of(key, [&](int column) { return values[column].isNull(); }))
        return false;
    // Equal hashes only suggest a twin, so the values themselves are compared, and the row must
    // not match itself.
    return std::ranges::any_of(index(key)[hashKey(values, key)], [&](std::size_t other) {
        const auto same = [&](int column) { return compareValues(values[column], m_rows[other][column]) == 0; };
        return other != row && std::ranges::all_of(key, same);
    });
}

HeldTable::HashIndex &HeldTable::index(const std::vector<int> &key)
{
    const auto [entry, isNew] = m_indexes.try_emplace(key);
    for (std::size_t row = 0; isNew && row < m_rows.size(); ++row)
        entry->second[hashKey(m_rows[row], key)].push_back(row);
    return entry->second;
}

} // namespace quvex::tsql
