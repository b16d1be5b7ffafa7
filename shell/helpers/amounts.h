#pragma once

#include <QString>

#include <concepts>

namespace quvex {

/// How every weight, price and amount is rounded: halves away from zero, as the written number suggests, so that
/// 2.675 gives 2.68.
double RoundToDigits(double value, int digits);
/// Catches swapped arguments.
double RoundToDigits(double value, std::floating_point auto digits) = delete;

/// The largest (index 1), middle (2) or smallest (3) size. A round bar has no width: its sizes are length, 0, thick.
double PickOfThree(int index, double thick, double width, double length);

/// The amount in capital numerals, as on a receipt: 1005 is "壹仟零伍元整", 0 the empty text. Raises Error from 10¹³
/// yuan.
QString AmountInChinese(double amount);

} // namespace quvex
