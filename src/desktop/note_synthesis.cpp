/*
 * Makes a note sample by sample: a waveform read at a running phase, then the low-pass and
 * high-pass filters, then attack, release and decay, added onto what the output already holds.
 * NoteWriter keeps the phase, filter and decay state between calls, which is why a note cut into
 * stretches matches one made whole. GlideWalk supplies the moving pitch and low-pass strength,
 * advanced one step per sample made.
 */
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

// Each table has one entry past the end of the cycle, so that lookUp() can read index + 1 in the
// last interval without wrapping round.
struct Cycles {
    Cycle sine;
    Cycle softSquare;  // a square with its harsh upper harmonics left out: 1, 3 and 5
};

// The tables are built on the first call and shared from then on; C++ lets only one thread run the
// initialisation of a local static.
const Cycles& cycles() {
    static const Cycles made = [] {
        Cycles tables;
        for (int i = 0; i <= kTableSize; ++i) {
            const double angle = kTau * i / kTableSize;
            tables.sine[i] = static_cast<float>(std::sin(angle));
            // The sum is not scaled to 1: a quarter of the way through it is 1 - 1/3 + 1/5, about
            // 0.87.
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
    // Phase 0.3 falls at 1228.8, so entries 1228 and 1229 are blended with weight 0.8. The limit
    // covers phase 1 exactly, which uses the last interval with weight 1.
    const auto index = std::min(static_cast<int>(at), kTableSize - 1);
    const double between = at - index;
    return cycle[index] + between * (cycle[index + 1] - cycle[index]);
}

// A phase moved on by less than a few cycles, back into 0 to 1.
double wrap(double phase) {
    // A 440 Hz tone at 44100 samples a second moves on by about 0.01, so one subtraction is
    // enough; the loop covers larger steps.
    while (phase >= 1)
        phase -= 1;
    return phase;
}

// Starts at its peak: 1 at phase 0, 0 at 0.25, -1 at 0.5.
double triangle(double phase) {
    return 4 * std::abs(phase - 0.5) - 1;
}

}  // namespace

NoteWriter::GlideWalk::GlideWalk(const Glide& glide, double noteLength, double step) {
    // The share of the note that one sample covers. A note without length gets 0, which keeps
    // linear and exponential glides at their start.
    const double through = noteLength > 0 ? step / noteLength : 0.0;
    switch (glide.curve) {
        case GlideCurve::Constant:
            target_ = glide.from;
            break;
        case GlideCurve::Linear:
            offset_ = glide.from;
            // From 400 to 500 over 1000 samples, this adds 0.1 per sample.
            shift_ = (glide.to - glide.from) * through;
            break;
        case GlideCurve::Exponential:
            offset_ = glide.from;
            // Equal ratios in equal times: 200 to 800 passes 400 halfway. A ratio needs both ends
            // above zero; otherwise scale_ stays 1 and the value stays at its start.
            if (glide.from > 0 && glide.to > 0) scale_ = std::pow(glide.to / glide.from, through);
            break;
        case GlideCurve::Settle:
            target_ = glide.to;
            // The offset is the distance still to go, shrinking to about 37% every glide.time
            // seconds. With no time given, the value is at its target from the first sample.
            offset_ = glide.time > 0 ? glide.from - glide.to : 0.0;
            if (glide.time > 0) scale_ = std::exp(-step / glide.time);
            break;
    }
}

// The layer is kept by reference and must outlive the writer; the pitch is read only here. The
// members rely on their declared order, since step_ and length_ feed later ones. A constant low
// pass of 1 or more is skipped. With a decay of 0.1 s at 44100 samples a second, sound stops after
// about 50715 samples.
NoteWriter::NoteWriter(const ClipLayer& layer, const Glide* pitch, double gain, std::size_t samples,
                       int sampleRate, Noise noise)
    : layer_(layer),
      pitched_(pitch != nullptr),
      noise_(noise),
      step_(1.0 / sampleRate),
      length_(static_cast<double>(samples) * step_),
      filtered_(layer.lowPass.curve != GlideCurve::Constant || layer.lowPass.from < 1),
      vibrato_(layer.vibratoDepth > 0 && layer.vibratoRate > 0),
      audible_(layer.decay > 0
                   ? std::min(samples, static_cast<std::size_t>(kDecaysToSilence * layer.decay * sampleRate))
                   : samples),
      // The decay falls by the same ratio every sample.
      decayStep_(layer.decay > 0 ? std::exp(-step_ / layer.decay) : 1.0),
      level_(gain * layer.gain),
      perAttack_(layer.attack > 0 ? 1 / layer.attack : 0.0),
      perRelease_(layer.release > 0 ? 1 / layer.release : 0.0),
      frequency_(pitch ? *pitch : Glide::constant(0), length_, step_),
      lowPass_(layer.lowPass, length_, step_) {}

void NoteWriter::add(std::span<float> out) {
    const Cycles& tables = cycles();
    // With 1000 audible samples and stretches of 400, the third call makes 200 and later calls
    // make none.
    const std::size_t end = std::min(audible_, made_ + out.size());
    for (std::size_t i = made_; i < end; ++i) {
        const double t = static_cast<double>(i) * step_;
        double value = 0;
        switch (layer_.wave) {
            case Waveform::Sine:
                value = lookUp(tables.sine, phase_);
                break;
            case Waveform::Triangle:
                value = triangle(phase_);
                break;
            case Waveform::SoftSquare:
                value = lookUp(tables.softSquare, phase_);
                break;
            case Waveform::Noise:
                value = noise_.next();
                break;
        }
        if (filtered_) {
            // Moves low_ part of the way towards the new value: at 1 the sound passes unchanged,
            // at 0.1 fast changes are mostly lost.
            low_ += lowPass_.value() * (value - low_);
            value = low_;
            lowPass_.next();
        }
        if (layer_.highPass) {
            // Keeping only the change from the sample before removes steady levels and weakens low
            // tones.
            const double change = value - previous_;
            previous_ = value;
            value = change;
        }
        const double attack = perAttack_ > 0 ? std::min(1.0, t * perAttack_) : 1.0;
        // Counted back from the note's end: with a release of 0.2 s, 0.05 s before the end gives
        // 0.25. It multiplies with the attack, so the two may overlap in a short note.
        const double release = perRelease_ > 0 ? std::min(1.0, (length_ - t) * perRelease_) : 1.0;
        out[i - made_] += static_cast<float>(level_ * attack * release * decay_ * value);
        decay_ *= decayStep_;
        if (pitched_) {
            double hertz = frequency_.value();
            if (vibrato_) {
                // A depth of 0.02 swings 440 Hz between 431.2 and 448.8.
                hertz *= 1 + layer_.vibratoDepth * lookUp(tables.sine, wobblePhase_);
                wobblePhase_ = wrap(wobblePhase_ + layer_.vibratoRate * step_);
            }
            // Summing small steps, instead of multiplying time by the current pitch, keeps the
            // wave unbroken while the pitch moves.
            phase_ = wrap(phase_ + hertz * step_);
            frequency_.next();
        }
    }
    // Advances by the whole stretch, silent part included, so the next call starts at the right
    // time.
    made_ += out.size();
}

// The writer works on a copy of the noise, so its state is handed back afterwards; otherwise the
// next note would repeat the same noise.
void addNote(const ClipLayer& layer, const Glide* pitch, double gain, std::span<float> out, int sampleRate,
             Noise& noise) {
    NoteWriter writer(layer, pitch, gain, out.size(), sampleRate, noise);
    writer.add(out);
    noise = writer.noise();
}

}  // namespace orbivore::desktop
