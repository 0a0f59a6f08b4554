#pragma once
// One note of a layer made into samples: its tone (or noise) through the layer's filters,
// shaped by its envelope. Clips and tunes are sums of these (desktop/clip_synthesis.h).

#include <cstdint>
#include <span>

#include "platform/clip_recipe.h"

namespace orbivore::desktop {

// Repeatable noise: the same sounds every run.
class Noise {
public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

// Adds the note to `out`, whose every sample is one of its `sampleRate` a second: it lasts
// exactly `out`'s length, starts at `pitch` (none for noise) and sounds at `gain` times the
// layer's gain. Once its decay has fallen below hearing, the rest is left silent.
void addNote(const ClipLayer& layer, const Glide* pitch, double gain, std::span<float> out, int sampleRate,
             Noise& noise);

}  // namespace orbivore::desktop
