// T-SQL's types: their names, their common type and the type of arithmetic, and how SQLite stores them.

#include "server/tsql/types.h"

#include "server/tsql/failure.h"
#include "server/tsql/text.h"

#include <map>

namespace quvex::tsql {

namespace {

// A product or quotient squeezed by the 38-digit limit gives up decimals down to this many, and a
// quotient's scale starts no lower.
constexpr int MinQuotientScale = 6;

// A literal's own digits win over its kind: the literal 5, with precision 1, becomes decimal(1,0),
// not decimal(10,0), which keeps results narrow. Without them, the kind's widest value counts, as
// 255 needs three digits.
Type asDecimal(const Type &type)
{
    if (type.precision > 0)
        return Type::decimal(type.precision, type.scale);
    switch (type.kind) {
    case Kind::Bit:
        return Type::decimal(1, 0);
    case Kind::TinyInt:
        return Type::decimal(3, 0);
    case Kind::SmallInt:
        return Type::decimal(5, 0);
    case Kind::BigInt:
        return Type::decimal(19, 0);
    default:
        return Type::decimal(10, 0);
    }
}

/// When 38 digits are not enough, those after the point give way, down to `minScale`.
Type fittedDecimal(int wholeDigits, int scale, int minScale)
{
    // For decimal(38,10) * decimal(38,10) this gets 57 whole digits, scale 20 and a minimum of 6.
    // 38 - 57 is negative, so the scale falls to 6 and the result is decimal(38,6).
    scale = std::min(scale, std::max(Type::MaxPrecision - wholeDigits, minScale));
    return Type::decimal(std::min(wholeDigits + scale, Type::MaxPrecision), scale);
}

} // namespace

std::string Type::name() const
{
    // Indexed by Kind, so the order must follow the enum.
    static const char *const names[] = {"null",   "varbinary", "varchar", "bit",  "tinyint",  "smallint", "int",
                                        "bigint", "decimal",   "float",   "date", "datetime", "condition"};
    const std::string base = padded ? "char" : names[int(kind)];
    if (kind == Kind::Decimal)
        return base + "(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    // Length 0 stands for unlimited and is written as "max".
    if (kind == Kind::Text || kind == Kind::Binary)
        return base + "(" + (length ? std::to_string(length) : "max") + ")";
    return base;
}

// Names match in any letter case. The plain types are looked up first, so sizes given with them,
// as in FLOAT(24), are ignored.
Type declaredType(std::string_view name, const std::vector<int> &sizes, int defaultLength)
{
    static const std::map<std::string, Type> plainTypes = {
        {"BIT", {Kind::Bit}},
        {"TINYINT", {Kind::TinyInt}},
        {"SMALLINT", {Kind::SmallInt}},
        {"INT", {Kind::Int}},
        {"INTEGER", {Kind::Int}},
        {"BIGINT", {Kind::BigInt}},
        {"MONEY", Type::decimal(19, 4)},
        {"SMALLMONEY", Type::decimal(10, 4)},
        {"FLOAT", {Kind::Float}},
        {"REAL", {Kind::Float}},
        {"DATE", {Kind::Date}},
        {"DATETIME", {Kind::DateTime}},
        {"DATETIME2", {Kind::DateTime}},
        {"SMALLDATETIME", {Kind::DateTime}},
        {"TEXT", Type::text()},
        {"NTEXT", Type::text()},
        {"SYSNAME", Type::text(128)},
        {"UNIQUEIDENTIFIER", Type::text(36)},
        {"IMAGE", {Kind::Binary}},
    };
    const std::string word = upperCase(name);
    if (const auto plain = plainTypes.find(word); plain != plainTypes.end())
        return plain->second;

    if (word == "DECIMAL" || word == "NUMERIC" || word == "DEC") {
        // DECIMAL alone becomes decimal(18,0), and DECIMAL(10) becomes decimal(10,0).
        const Type type = Type::decimal(sizes.empty() ? 18 : sizes[0], sizes.size() > 1 ? sizes[1] : 0);
        // This also refuses DECIMAL(MAX), whose size arrives as 0.
        if (type.precision < 1 || type.precision > Type::MaxPrecision || type.scale > type.precision)
            fail("Invalid precision or scale in " + type.name());
        return type;
    }
    // An explicit MAX stays 0, unlimited; the default applies just where no size was written.
    const int length = sizes.empty() ? defaultLength : sizes[0];
    if (word == "VARCHAR" || word == "NVARCHAR")
        return Type::text(length);
    if (word == "CHAR" || word == "NCHAR")
        return {.kind = Kind::Text, .length = length, .padded = true};
    if (word == "VARBINARY" || word == "BINARY")
        return {.kind = Kind::Binary, .length = length};
    failUnsupported("The type " + std::string(name));
}

Type commonType(const Type &left, const Type &right)
{
    // The pair refers to the arguments themselves, ordered by kind alone. For equal kinds `lower`
    // is the left one and `higher` the right.
    const auto &[lower, higher] = std::minmax(left, right, [](auto &a, auto &b) { return a.kind < b.kind; });
    if (lower.kind == Kind::Null)
        return higher;
    // One unlimited side makes the result unlimited; otherwise the longer wins, so lengths 10 and
    // 20 give 20. Padding is dropped: two CHARs meet as a varchar.
    if (higher.kind <= Kind::Text)
        return {higher.kind, left.length && right.length ? std::max(left.length, right.length) : 0};
    // A fresh type leaves out the digit count of a literal, which would be wrong for the other
    // side's values.
    if (higher.kind != Kind::Decimal)
        return {higher.kind};
    if (!lower.isNumber())
        return higher;
    // decimal(10,2) with an int, taken as decimal(10,0), needs 10 whole digits and 2 decimals:
    // decimal(12,2). Passing the scale as its own minimum keeps the decimals uncut, even where the
    // precision stops at 38.
    const Type a = asDecimal(left);
    const Type b = asDecimal(right);
    const int scale = std::max(a.scale, b.scale);
    return fittedDecimal(std::max(a.precision - a.scale, b.precision - b.scale), scale, scale);
}

Type arithmeticType(char operation, const Type &left, const Type &right)
{
    // Nothing is calculated in a kind narrower than int, so bit + tinyint is an int.
    const Kind kind = std::max({left.kind, right.kind, Kind::Int});
    if (kind != Kind::Decimal)
        return {kind};
    const Type a = asDecimal(left);
    const Type b = asDecimal(right);
    const int wholeA = a.precision - a.scale;
    const int wholeB = b.precision - b.scale;
    // decimal(10,2) * decimal(5,3) has 8 + 2 + 1 whole digits and 2 + 3 decimals: decimal(16,5).
    if (operation == '*')
        return fittedDecimal(wholeA + wholeB + 1, a.scale + b.scale, MinQuotientScale);
    // decimal(10,2) / decimal(5,3) has 8 + 3 whole digits, as dividing by 0.001 shifts the point
    // by three, and 2 + 5 + 1 decimals: decimal(19,8).
    if (operation == '/')
        return fittedDecimal(wholeA + b.scale, std::max(MinQuotientScale, a.scale + b.precision + 1), MinQuotientScale);
    const int scale = std::max(a.scale, b.scale);
    // The extra whole digit takes the carry: decimal(10,2) + decimal(5,3) is decimal(12,3).
    return fittedDecimal(std::max(wholeA, wholeB) + 1, scale, scale);
}

std::string storageClass(const Type &type)
{
    if (type.isText())
        return "TEXT";
    // Whole kinds are numbers too, so they must be picked out before the isNumber() test below.
    // What that leaves as REAL is decimal and float; a bare NULL, a binary and a condition end as
    // BLOB.
    if (type.isWhole() || type.isDate())
        return "INTEGER";
    return type.isNumber() ? "REAL" : "BLOB";
}

std::string storageDeclaration(const Type &type)
{
    return storageClass(type) + (type.isText() ? Collated : "");
}

Column describeColumn(const std::string &name, const Type &type)
{
    // Indexed by Kind, in the enum's order. A bare NULL is described as an int and a condition as
    // a bit.
    static const DataType dataTypes[] = {DataType::Int,     DataType::Binary, DataType::Text,     DataType::Bit,
                                         DataType::Int,     DataType::Int,    DataType::Int,      DataType::BigInt,
                                         DataType::Decimal, DataType::Float,  DataType::DateTime, DataType::DateTime,
                                         DataType::Bit};
    Column column;
    column.name = QString::fromStdString(name);
    column.type = dataTypes[int(type.kind)];
    column.length = type.length;
    // The precision of a whole-number literal is its digit count, which means nothing to a reader
    // of the column.
    column.precision = type.kind == Kind::Decimal ? type.precision : 0;
    column.scale = type.scale;
    // Date and DateTime share one DataType, so this flag keeps them apart.
    column.dateOnly = type.kind == Kind::Date;
    return column;
}

// Not an exact inverse of describeColumn(): a tinyint comes back as int, a date as datetime, a
// text without its length, and a decimal with the full 38 digits and 6 decimals.
Type typeOf(DataType type)
{
    // Indexed by DataType, so the order must follow that enum.
    static const Type types[] = {{Kind::Bit},   {Kind::Int},      {Kind::BigInt}, Type::decimal(Type::MaxPrecision, 6),
                                 {Kind::Float}, {Kind::DateTime}, Type::text(),   {Kind::Binary}};
    return types[int(type)];
}

} // namespace quvex::tsql
