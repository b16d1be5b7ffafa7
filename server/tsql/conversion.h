#pragma once

// CAST and CONVERT between T-SQL's types, and the texts of dates in CONVERT's styles.

#include "server/tsql/calendar.h"
#include "server/tsql/types.h"
#include "server/tsql/value.h"

namespace quvex::tsql {

constexpr int NoStyle = -1;

/// CAST and CONVERT, and the assignment to a variable: a text that is too long is cut.
SqlValue convert(const SqlValue &value, const Type &from, const Type &to, int style = NoStyle);
/// As convert() of a date or date-time that is not NULL to the text type `to`, of at most MaxStyledBytes characters,
/// but into `buffer`.
std::string_view writeDateText(Moment moment, const Type &from, const Type &to, int style,
                               std::span<char, MaxStyledBytes> buffer);
/// The assignment to a column or a procedure's parameter: a text that is too long is refused. Errors name `place`.
SqlValue convertToStore(const SqlValue &value, const Type &from, const Type &to, const std::string &place);
/// Whether every value of `from` already is a value of `to`.
bool fitsUnchanged(const Type &from, const Type &to);

/// Refuses a whole number outside the range of `kind`.
std::int64_t checkedWhole(std::int64_t number, Kind kind);
/// Refuses infinity and not-a-number.
double checkedReal(double number);
[[noreturn]] void failOverflow(const Type &type);

/// + - * / % & | ^ of two numbers that are not NULL, giving the type `result`.
SqlValue calculate(char operation, const SqlValue &left, const SqlValue &right, const Type &result);

Type typeOf(const QVariant &variant);
SqlValue fromVariant(const QVariant &variant);
QVariant toVariant(const SqlValue &value, const Type &type);

} // namespace quvex::tsql
