#pragma once

// T-SQL's types, as the translator and the conversions need them.

#include "server/tsql/engine.h"

#include <optional>
#include <string>

namespace quvex::tsql {

/// In order of precedence: where two kinds meet, the later one wins.
enum class Kind { Null, Binary, Text, Bit, TinyInt, SmallInt, Int, BigInt, Decimal, Float, Date, DateTime, Condition };

/// The static type of an expression. Kind::Null is that of a bare NULL, which fits anywhere.
struct Type
{
    static constexpr int MaxPrecision = 38;

    Kind kind = Kind::Null;
    int length = 0;    ///< Of a text or binary; 0 is unlimited.
    int precision = 0; ///< Of a decimal; also the digits of a whole-number literal.
    int scale = 0;
    bool padded = false; ///< CHAR and NCHAR.

    static Type text(int length = 0) { return {.kind = Kind::Text, .length = length}; }
    static Type decimal(int precision, int scale) { return {Kind::Decimal, 0, precision, scale}; }

    bool isText() const { return kind == Kind::Text; }
    bool isWhole() const { return kind >= Kind::Bit && kind <= Kind::BigInt; }
    bool isNumber() const { return kind >= Kind::Bit && kind <= Kind::Float; }
    bool isDate() const { return kind == Kind::Date || kind == Kind::DateTime; }

    /// As it would be declared.
    std::string name() const;
};

/// The type declared as `name(sizes…)`, where MAX is a size of 0. A text without a size gets `defaultLength`.
Type declaredType(std::string_view name, const std::vector<int> &sizes, int defaultLength);

/// The type that holds the values of both, as for the branches of CASE and UNION.
Type commonType(const Type &left, const Type &right);
/// The type of `left operation right` for two numbers and one of + - * / %.
Type arithmeticType(char operation, const Type &left, const Type &right);

/// INTEGER, REAL, TEXT or BLOB.
std::string storageClass(const Type &type);
/// The storage class, with the collation of a text.
std::string storageDeclaration(const Type &type);
/// What follows a text expression to make SQLite compare it our way.
inline const std::string Collated = " COLLATE tsql";

Column describeColumn(const std::string &name, const Type &type);
Type typeOf(DataType type);

} // namespace quvex::tsql
