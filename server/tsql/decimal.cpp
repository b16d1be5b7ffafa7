// Decimals as doubles rounded to their scale: exact to 15 significant digits, halves away from zero, and their texts.

#include "server/tsql/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace quvex::tsql {

namespace {

constexpr int ExactDigits = 15;
/// Digits that are never given up, even where a double only comes near them.
constexpr int MoneyScale = 4;
/// Above this a double has no fraction left to round.
constexpr double LargestRoundable = 4e15;
/// Units of a scale below which a double is nearer than an eighth of a unit to the decimal it stands for, and the
/// finest scale that is written from them.
constexpr double LargestUnits = 1e15;
constexpr int MaxUnitsScale = 15;

/// `bias` is 0.5 to round and 0 to truncate.
double toScale(double number, int scale, double bias)
{
    const double factor = powerOfTen(std::abs(scale));
    const double units = scale >= 0 ? std::abs(number) * factor : std::abs(number) / factor;
    if (!(units < LargestRoundable))
        return number;
    // What a few operations on doubles can have lost, but never enough to pass for a digit.
    const double slack = std::min(units * 8e-16, 0.1);
    const double below = std::floor(units);
    const double whole = units - below + bias + slack >= 1 ? below + 1 : below;
    return whole == 0 ? 0 : std::copysign(scale >= 0 ? whole / factor : whole * factor, number);
}

/// The text of a number that is the double nearest to a whole number of units of `scale`, as a decimal usually is,
/// written from those units; nothing for any other. Printing a double's exact digits is several times slower.
std::optional<std::string> unitsText(double number, int scale)
{
    if (scale < 0 || scale > MaxUnitsScale || !(std::abs(number) < LargestUnits / powerOfTen(scale)))
        return {};
    const double units = std::round(number * powerOfTen(scale));
    // Division rounds correctly, so this holds only if the number stands for exactly these units.
    if (units / powerOfTen(scale) != number || (units == 0 && std::signbit(number)))
        return {};
    std::array<char, 24> digits;
    const auto whole = std::int64_t(std::abs(units));
    auto size = std::size_t(std::to_chars(digits.begin(), digits.end(), whole).ptr - digits.begin());
    std::string text = units < 0 ? "-" : "";
    if (size <= std::size_t(scale)) // 0.05: zeros before the first digit
        text.append("0.").append(std::size_t(scale) - size, '0');
    else if (scale > 0)
        text.append(digits.data(), size - scale).append(1, '.');
    else
        return text.append(digits.data(), size);
    return text.append(digits.data() + (size > std::size_t(scale) ? size - scale : 0),
                       std::min<std::size_t>(size, scale));
}

} // namespace

double powerOfTen(int exponent)
{
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return exponent >= 0 && exponent < int(std::size(exact)) ? exact[exponent] : std::pow(10.0, exponent);
}

double roundToScale(double number, int scale)
{
    return toScale(number, scale, 0.5);
}

double truncateToScale(double number, int scale)
{
    return toScale(number, scale, 0);
}

int exactScale(double magnitude, int scale)
{
    while (scale > MoneyScale && std::abs(magnitude) * powerOfTen(scale) >= powerOfTen(ExactDigits))
        --scale;
    return scale;
}

std::string decimalText(double number, int scale)
{
    // Digits beyond the exact ones would only show the binary fraction; they are written as zeros.
    const int shown = exactScale(number, scale);
    if (std::optional<std::string> text = unitsText(number, shown))
        return std::move(*text).append(scale - shown, '0');
    std::array<char, 400> buffer;
    const auto end = std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::fixed, shown).ptr;
    return std::string(buffer.begin(), end).append(scale - shown, '0');
}

std::string floatText(double number)
{
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::general, 6).ptr;
    std::string text(buffer.begin(), end);
    if (const std::size_t exponent = text.find('e'); exponent != std::string::npos && text.size() - exponent == 4)
        text.insert(exponent + 2, 1, '0'); // 1e+006
    return text;
}

void DecimalSum::add(double number, int scale)
{
    const int exact = exactScale(number, scale);
    m_units += static_cast<long double>(std::round(number * powerOfTen(exact))) * powerOfTen(scale - exact);
}

double DecimalSum::total(int scale) const
{
    const double sum = double(m_units / powerOfTen(scale));
    return roundToScale(sum, exactScale(sum, scale));
}

} // namespace quvex::tsql
