#include "desktop/note_synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbivore::desktop {

namespace {

constexpr double kTau = 6.283185307179586;
// A decay this many time constants in is 100 dB down: silent, so the note stops there.
constexpr double kDecaysToSilence = 11.5;

// One cycle of each tone, looked up between entries: a tune plays millions of samples, and
// a sine (three for a soft square) each would cost more than all the rest.
constexpr int kTableSize = 4096;
using Cycle = std::array<float, kTableSize + 1>;

struct Cycles {
    Cycle sine;
    Cycle softSquare;  // a square with its harsh upper harmonics left out: 1, 3 and 5
};

const Cycles& cycles() {
    static const Cycles made = [] {
        Cycles tables;
        for (int i = 0; i <= kTableSize; ++i) {
            const double angle = kTau * i / kTableSize;
            tables.sine[i] = static_cast<float>(std::sin(angle));
            tables.softSquare[i] =
                static_cast<float>(std::sin(angle) + std::sin(3 * angle) / 3 + std::sin(5 * angle) / 5);
        }
        return tables;
    }();
    return made;
}

// The cycle at a phase from 0 to 1.
double lookUp(const Cycle& cycle, double phase) {
    const double at = phase * kTableSize;
    const auto index = std::min(static_cast<int>(at), kTableSize - 1);
    const double between = at - index;
    return cycle[index] + between * (cycle[index + 1] - cycle[index]);
}

// A phase moved on by less than a few cycles, back into 0 to 1.
double wrap(double phase) {
    while (phase >= 1)
        phase -= 1;
    return phase;
}

double triangle(double phase) {
    return 4 * std::abs(phase - 0.5) - 1;
}

// A glide's value sample by sample: a target plus an offset that each sample scales and
// shifts, which walks all four curves without a power or an exponential each time.
class GlideWalk {
public:
    GlideWalk(const Glide& glide, double noteLength, double step) {
        const double through = noteLength > 0 ? step / noteLength : 0.0;
        switch (glide.curve) {
            case GlideCurve::Constant:
                target_ = glide.from;
                break;
            case GlideCurve::Linear:
                offset_ = glide.from;
                shift_ = (glide.to - glide.from) * through;
                break;
            case GlideCurve::Exponential:
                offset_ = glide.from;
                if (glide.from > 0 && glide.to > 0) scale_ = std::pow(glide.to / glide.from, through);
                break;
            case GlideCurve::Settle:
                target_ = glide.to;
                offset_ = glide.time > 0 ? glide.from - glide.to : 0.0;
                if (glide.time > 0) scale_ = std::exp(-step / glide.time);
                break;
        }
    }

    double value() const { return target_ + offset_; }
    void next() { offset_ = offset_ * scale_ + shift_; }

private:
    double target_ = 0;
    double offset_ = 0;
    double scale_ = 1;
    double shift_ = 0;
};

}  // namespace

void addNote(const ClipLayer& layer, const Glide* pitch, double gain, std::span<float> out, int sampleRate,
             Noise& noise) {
    const Cycles& tables = cycles();
    const double step = 1.0 / sampleRate;
    const double length = static_cast<double>(out.size()) * step;
    const bool filtered = layer.lowPass.curve != GlideCurve::Constant || layer.lowPass.from < 1;
    const bool vibrato = layer.vibratoDepth > 0 && layer.vibratoRate > 0;
    std::size_t audible = out.size();
    if (layer.decay > 0)
        audible = std::min(audible, static_cast<std::size_t>(kDecaysToSilence * layer.decay * sampleRate));
    // The decay falls by the same ratio every sample.
    const double decayStep = layer.decay > 0 ? std::exp(-step / layer.decay) : 1.0;
    const double level = gain * layer.gain;
    const double perAttack = layer.attack > 0 ? 1 / layer.attack : 0.0;
    const double perRelease = layer.release > 0 ? 1 / layer.release : 0.0;
    GlideWalk frequency(pitch ? *pitch : Glide::constant(0), length, step);
    GlideWalk lowPass(layer.lowPass, length, step);
    double decay = 1;
    double phase = 0;
    double wobblePhase = 0;
    double low = 0;
    double previous = 0;
    for (std::size_t i = 0; i < audible; ++i) {
        const double t = static_cast<double>(i) * step;
        double value = 0;
        switch (layer.wave) {
            case Waveform::Sine:
                value = lookUp(tables.sine, phase);
                break;
            case Waveform::Triangle:
                value = triangle(phase);
                break;
            case Waveform::SoftSquare:
                value = lookUp(tables.softSquare, phase);
                break;
            case Waveform::Noise:
                value = noise.next();
                break;
        }
        if (filtered) {
            low += lowPass.value() * (value - low);
            value = low;
            lowPass.next();
        }
        if (layer.highPass) {
            const double change = value - previous;
            previous = value;
            value = change;
        }
        const double attack = perAttack > 0 ? std::min(1.0, t * perAttack) : 1.0;
        const double release = perRelease > 0 ? std::min(1.0, (length - t) * perRelease) : 1.0;
        out[i] += static_cast<float>(level * attack * release * decay * value);
        decay *= decayStep;
        if (pitch) {
            double hertz = frequency.value();
            if (vibrato) {
                hertz *= 1 + layer.vibratoDepth * lookUp(tables.sine, wobblePhase);
                wobblePhase = wrap(wobblePhase + layer.vibratoRate * step);
            }
            phase = wrap(phase + hertz * step);
            frequency.next();
        }
    }
}

}  // namespace orbivore::desktop
