// How values compare and hash, as T-SQL orders them.

#include "server/tsql/value.h"

#include "server/tsql/text.h"

namespace quvex::tsql {

using enum SqlValue::Storage;

int compareValues(const SqlValue &left, const SqlValue &right)
{
    const auto order = [](auto a, auto b) { return a < b ? -1 : int(a > b); };
    // False sorts before true, so a NULL comes before a value and two NULLs give 0.
    if (left.isNull() || right.isNull())
        return order(!left.isNull(), !right.isNull());
    if (left.storage() == Text)
        return compareText(left.text(), right.text());
    if (left.storage() == Binary)
        return left.text().compare(right.text());
    // Compared as integers because a double cannot tell apart all whole numbers beyond 2^53.
    if (left.storage() == Integer && right.storage() == Integer)
        return order(left.integer(), right.integer());
    return order(left.real(), right.real());
}

std::size_t hashValue(const SqlValue &value)
{
    // Texts that differ just in case or trailing spaces must share a hash.
    if (value.storage() == Text || value.storage() == Binary)
        return std::hash<std::string>()(upperCase(trimmedRight(value.text())));
    // Through double, the integer 5 and the real 5.0 hash alike.
    return std::hash<double>()(value.real());
}

} // namespace quvex::tsql
