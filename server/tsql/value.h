#pragma once

// A value of any T-SQL type as the engine holds it, and the rows and arguments made of them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quvex::tsql {

/// A value at run time. Its meaning (bit, date, decimal) comes from the static Type of the expression that made it.
class SqlValue
{
public:
    enum class Storage { Null, Integer, Real, Text, Binary };

    SqlValue() = default;
    static SqlValue ofInteger(std::int64_t number);
    static SqlValue ofReal(double number);
    static SqlValue ofText(std::string text);
    static SqlValue ofBinary(std::string bytes);

    Storage storage() const { return m_storage; }
    bool isNull() const { return m_storage == Storage::Null; }
    /// A condition is 1, 0 or NULL for unknown.
    bool isTrue() const { return m_storage == Storage::Integer && m_integer != 0; }
    bool isFalse() const { return m_storage == Storage::Integer && m_integer == 0; }

    std::int64_t integer() const { return m_storage == Storage::Real ? std::int64_t(m_real) : m_integer; }
    /// A whole number may stand for a decimal or a float without being converted.
    double real() const { return m_storage == Storage::Real ? m_real : double(m_integer); }
    const std::string &text() const { return m_bytes; }
    void appendText(const std::string &more) { m_bytes += more; }

private:
    Storage m_storage = Storage::Null;
    union {
        std::int64_t m_integer = 0;
        double m_real;
    };
    std::string m_bytes;
};

using Row = std::vector<SqlValue>;
using Arguments = std::span<const SqlValue>;

inline SqlValue SqlValue::ofInteger(std::int64_t number)
{
    SqlValue value;
    value.m_storage = Storage::Integer;
    value.m_integer = number;
    return value;
}

inline SqlValue SqlValue::ofReal(double number)
{
    SqlValue value;
    value.m_storage = Storage::Real;
    value.m_real = number == 0 ? 0 : number; // never "-0"
    return value;
}

inline SqlValue SqlValue::ofText(std::string text)
{
    SqlValue value;
    value.m_storage = Storage::Text;
    value.m_bytes = std::move(text);
    return value;
}

inline SqlValue SqlValue::ofBinary(std::string bytes)
{
    SqlValue value = ofText(std::move(bytes));
    value.m_storage = Storage::Binary;
    return value;
}

/// Negative, zero or positive. NULL sorts first and equals NULL; texts compare as compareText() does.
int compareValues(const SqlValue &left, const SqlValue &right);
/// Equal for values that compare equal.
std::size_t hashValue(const SqlValue &value);

} // namespace quvex::tsql
