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

// One note made a stretch at a time: each add() adds the note's next samples, as many as
// `out` holds, so a long tune can be made in pieces without holding its notes whole. The
// note is `samples` long, starts at `pitch` (none for noise) and sounds at `gain` times the
// layer's gain; once its decay has fallen below hearing, the rest is left silent. Made in
// one stretch or in many, the samples are the same.
class NoteWriter {
public:
    NoteWriter(const ClipLayer& layer, const Glide* pitch, double gain, std::size_t samples, int sampleRate,
               Noise noise);
    void add(std::span<float> out);
    // The noise as it stands after the samples made so far.
    const Noise& noise() const { return noise_; }

private:
    // A glide's value sample by sample: a target plus an offset that each sample scales and
    // shifts, which walks all four curves without a power or an exponential each time.
    class GlideWalk {
    public:
        GlideWalk(const Glide& glide, double noteLength, double step);
        double value() const { return target_ + offset_; }
        void next() { offset_ = offset_ * scale_ + shift_; }

    private:
        double target_ = 0;
        double offset_ = 0;
        double scale_ = 1;
        double shift_ = 0;
    };

    const ClipLayer& layer_;
    bool pitched_;
    Noise noise_;
    double step_;
    double length_;
    bool filtered_;
    bool vibrato_;
    std::size_t audible_;
    double decayStep_;
    double level_;
    double perAttack_;
    double perRelease_;
    GlideWalk frequency_;
    GlideWalk lowPass_;
    std::size_t made_ = 0;
    double decay_ = 1;
    double phase_ = 0;
    double wobblePhase_ = 0;
    double low_ = 0;
    double previous_ = 0;
};

// Adds the whole note to `out`, which it fills exactly, continuing `noise`.
void addNote(const ClipLayer& layer, const Glide* pitch, double gain, std::span<float> out, int sampleRate,
             Noise& noise);

}  // namespace orbivore::desktop
