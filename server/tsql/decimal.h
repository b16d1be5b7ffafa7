#pragma once

// A decimal is held as the double nearest to it, and every operation rounds its result to the result's scale again.
// Equal decimals are therefore equal doubles, and all arithmetic is exact for up to 15 significant digits.

#include <string>

namespace quvex::tsql {

double powerOfTen(int exponent);

/// Halves go away from zero, also where the double lies a hair below the half it stands for (1.005).
double roundToScale(double number, int scale);
double truncateToScale(double number, int scale);
/// The digits of `scale` that a number as large as `magnitude` still holds exactly. Products and quotients get scales
/// of 20 and more; rounding them to this keeps 0.3 / 0.1 equal to 3.
int exactScale(double magnitude, int scale);

/// With exactly `scale` digits after the point.
std::string decimalText(double number, int scale);
/// With at most six significant digits.
std::string floatText(double number);

/// Adds up in whole units of the scale, so that no error gathers however many terms there are.
class DecimalSum
{
public:
    void add(double number, int scale);
    double total(int scale) const;

private:
    long double m_units = 0;
};

} // namespace quvex::tsql
