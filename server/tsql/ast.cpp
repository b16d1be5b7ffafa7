// What the syntax tree can tell of itself: the columns, identity and keys of a declared table.

#include "server/tsql/ast.h"

#include "server/tsql/failure.h"
#include "server/tsql/text.h"

namespace quvex::tsql::ast {

// The result counts from 0 and indexes `columns`; names are matched by sameName, not byte by byte.
int Table::position(std::string_view column) const
{
    const auto found = std::ranges::find_if(columns, [&](auto &each) { return sameName(each.name, column); });
    if (found == columns.end())
        fail("Invalid column name '" + std::string(column) + "' in " + name);
    return int(found - columns.begin());
}

// Keeps the order of `names`, so the result can be paired with a list of values item by item.
std::vector<int> Table::positions(const Names &names) const
{
    std::vector<int> result;
    for (const std::string &column : names) {
        const int found = position(column);
        if (columns[found].computed)
            fail("The column '" + column + "' is computed, and can be neither written nor indexed");
        // Compares positions rather than names, so two spellings that sameName takes for one
        // column count as a repetition.
        if (std::ranges::count(result, found))
            fail("The column '" + column + "' is named twice");
        result.push_back(found);
    }
    return result;
}

std::optional<int> Table::identityPosition() const
{
    const auto found = std::ranges::find_if(columns, [](auto &column) { return column.identity.has_value(); });
    return found == columns.end() ? std::nullopt : std::optional(int(found - columns.begin()));
}

// The pointer leads into `indexes`, so it holds only while the table lives and that vector is
// unchanged; it is null for a table without a primary key.
const Index *Table::primaryKey() const
{
    const auto found = std::ranges::find_if(indexes, &Index::primary);
    return found == indexes.end() ? nullptr : &*found;
}

} // namespace quvex::tsql::ast
