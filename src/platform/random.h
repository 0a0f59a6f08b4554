#pragma once
// The engine's one random generator, seeded by the runner: the same seed and the same
// input give the same run.

#include <cstdint>
#include <random>

namespace orbivore {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // A real in the closed range [min, max].
    float range(float min, float max);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int rangeInt(int minInclusive, int maxExclusive);

private:
    std::mt19937_64 engine_;
};

}  // namespace orbivore
