#pragma once

// The built-in functions that take values of fixed types, as tables of name, parameters, result type and meaning;
// builtins_text.cpp, builtins_number.cpp and builtins_date.cpp fill them.

#include "server/tsql/sqlite.h"
#include "server/tsql/types.h"
#include "server/tsql/value.h"

#include <map>

namespace quvex::tsql {

/// A built-in scalar function whose result follows from its arguments alone. Any NULL argument gives NULL.
struct Builtin
{
    /// In `parameters`: any number, left in its own type.
    static constexpr Kind AnyNumber = Kind::Decimal;

    using Types = std::span<const Type>;
    using TypeRule = Type (*)(Types arguments);

    std::vector<Kind> parameters; ///< What the arguments are converted to.
    TypeRule resultType;
    SqlValue (*run)(Arguments arguments, const Type &result);
    std::size_t optionalCount = 0; ///< How many of the last parameters may be left out.
    /// What SQLite may call in place of `run` for a result of the type given, if anything.
    Direct (*direct)(const Type &result) = nullptr;
    /// Where the first argument is a decimal or float quotient, what SQLite may call with the dividend and the divisor
    /// in its place, so that a list that divides and rounds on every row makes one call of it; it divides as the
    /// quotient would, errors included. The other arguments follow.
    Direct (*directOverQuotient)(const Type &quotient, const Type &result) = nullptr;
};
using Builtins = std::map<std::string, Builtin>;

template <Kind ResultKind>
Type always(Builtin::Types)
{
    return {ResultKind};
}

Builtins textBuiltins();
Builtins numberBuiltins();
Builtins dateBuiltins();

/// FORMAT of a number with a pattern such as "0.##", "#,##0.00", "000", "N2", "F2" or "D4".
std::string formatNumber(double number, std::string_view pattern);

} // namespace quvex::tsql
