#include "server/tsql/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quvex::tsql {

namespace {

constexpr int ExactDigits = 15;
/// Digits that are never given up, even where a double only comes near them.
constexpr int MoneyScale = 4;
/// Above this a double has no fraction left to round.
constexpr double LargestRoundable = 4e15;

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
