#include "arena/clock_format.h"

#include <cmath>
#include <cstdint>

namespace orbivore {

std::string formatTwoDigits(long long value) {
    // The magnitude as unsigned, so the most negative value does not overflow.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string formatTwoDigitsRounded(double value) {
    // Clocks never show values near the limits of long long; saturate rather than overflow.
    const double rounded = std::round(value);
    if (std::isnan(rounded)) return formatTwoDigits(0);
    if (rounded >= 9.2e18) return formatTwoDigits(9'200'000'000'000'000'000LL);
    if (rounded <= -9.2e18) return formatTwoDigits(-9'200'000'000'000'000'000LL);
    return formatTwoDigits(static_cast<long long>(rounded));
}

}  // namespace orbivore
