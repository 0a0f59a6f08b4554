/*
 * Draws floats and whole numbers within a range from the object's engine, advancing it with each
 * draw.
 */
#include "platform/random.h"

namespace orbivore {

float Random::range(float min, float max) {
    // 53 random bits over [0, 1], both ends included.
    const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
    // Also keeps the remainder below from dividing by zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits hold even the full int span. For 3 to 7 the span is 4, so a draw of 10 gives 3 + 2 =
    // 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(engine_() % span));
}

}  // namespace orbivore
