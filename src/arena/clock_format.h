#pragma once
// The clock labels' number format: at least two decimal digits, padded with leading
// zeros, the sign in front (7 -> "07", 61 -> "61", -1 -> "-01").

#include <string>

namespace orbivore {

std::string formatTwoDigits(long long value);
// Rounds to the nearest whole number first, halves away from zero (59.7 -> "60").
std::string formatTwoDigitsRounded(double value);

}  // namespace orbivore
