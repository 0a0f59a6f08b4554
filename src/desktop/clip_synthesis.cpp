#include "desktop/clip_synthesis.h"

#include <algorithm>
#include <cmath>

namespace orbivore::desktop {

namespace {

constexpr double kTau = 6.283185307179586;
// Repeats end once the next would not fit before the layer's end; this much overlap is
// rounding, not a note too many.
constexpr double kTolerance = 1e-9;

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

// A clip's samples, with time in seconds.
class Track {
public:
    Track(std::vector<float>& samples, int sampleRate) : samples_(samples), rate_(sampleRate) {}

    double length() const { return time(samples_.size()); }
    double time(std::size_t i) const { return static_cast<double>(i) / rate_; }
    std::size_t index(double seconds) const {
        return std::min(samples_.size(), static_cast<std::size_t>(std::max(seconds, 0.0) * rate_));
    }
    double step() const { return 1.0 / rate_; }
    float& operator[](std::size_t i) { return samples_[i]; }

private:
    std::vector<float>& samples_;
    int rate_;
};

double sine(double phase) {
    return std::sin(kTau * phase);
}
double triangle(double phase) {
    const double f = phase - std::floor(phase);
    return 4 * std::abs(f - 0.5) - 1;
}
// A square with its harsh upper harmonics left out.
double softSquare(double phase) {
    return sine(phase) + sine(3 * phase) / 3 + sine(5 * phase) / 5;
}

double tone(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Triangle:
            return triangle(phase);
        case Waveform::SoftSquare:
            return softSquare(phase);
        case Waveform::Sine:
        case Waveform::Noise:
            break;
    }
    return sine(phase);
}

// The glide's value `t` seconds into a note `length` seconds long.
double valueAt(const Glide& glide, double t, double length) {
    const double through = length > 0 ? std::clamp(t / length, 0.0, 1.0) : 0.0;
    switch (glide.curve) {
        case GlideCurve::Constant:
            break;
        case GlideCurve::Linear:
            return glide.from + (glide.to - glide.from) * through;
        case GlideCurve::Exponential:
            if (glide.from <= 0 || glide.to <= 0) break;
            return glide.from * std::pow(static_cast<double>(glide.to) / glide.from, through);
        case GlideCurve::Settle:
            if (glide.time <= 0) return glide.to;
            return glide.to + (glide.from - glide.to) * std::exp(-t / glide.time);
    }
    return glide.from;
}

// One note of a layer: its tone (or noise) through the layer's filters, shaped by its
// envelope, added to the track from `start` for `length` seconds.
void playNote(const ClipLayer& layer, const Glide* pitch, double start, double length, Track& track,
              Noise& noise) {
    const bool filtered = layer.lowPass.curve != GlideCurve::Constant || layer.lowPass.from < 1;
    double phase = 0;
    double low = 0;
    double previous = 0;
    for (std::size_t i = track.index(start), end = track.index(start + length); i < end; ++i) {
        const double t = track.time(i) - start;
        double value = layer.wave == Waveform::Noise ? noise.next() : tone(layer.wave, phase);
        if (filtered) {
            low += valueAt(layer.lowPass, t, length) * (value - low);
            value = low;
        }
        if (layer.highPass) {
            const double change = value - previous;
            previous = value;
            value = change;
        }
        const double attack = layer.attack > 0 ? std::min(1.0, t / layer.attack) : 1.0;
        const double release = layer.release > 0 ? std::min(1.0, (length - t) / layer.release) : 1.0;
        const double decay = layer.decay > 0 ? std::exp(-t / layer.decay) : 1.0;
        track[i] += static_cast<float>(layer.gain * attack * release * decay * value);
        if (pitch) {
            const double vibrato = 1 + layer.vibratoDepth * sine(layer.vibratoRate * t);
            phase += valueAt(*pitch, t, length) * vibrato * track.step();
        }
    }
}

// The layer's note, or its repeats while they fit before the layer's end.
void playLayer(const ClipLayer& layer, Track& track) {
    Noise noise;
    const double clipLength = track.length();
    const double until = layer.until > 0 ? layer.until : clipLength;
    const double length = layer.length > 0  ? layer.length
                          : layer.every > 0 ? layer.every
                                            : clipLength - layer.start;
    for (std::size_t repeat = 0;; ++repeat) {
        const double start = layer.start + static_cast<double>(repeat) * layer.every;
        if (layer.every > 0 && start + length > until + kTolerance) break;
        const Glide* pitch = layer.pitch.empty() ? nullptr : &layer.pitch[repeat % layer.pitch.size()];
        playNote(layer, pitch, start, length, track, noise);
        if (layer.every <= 0) break;
    }
}

// What a clip without a recipe sounds like.
ClipLayer plainBeep() {
    ClipLayer beep;
    beep.pitch = {Glide::constant(440)};
    beep.decay = 1;
    return beep;
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : samples)
        s *= gain;
}

}  // namespace

std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate) {
    const auto count = static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * sampleRate));
    std::vector<float> samples(count, 0.0f);
    if (count == 0) return samples;
    Track track(samples, sampleRate);
    if (clip.recipe.layers.empty()) playLayer(plainBeep(), track);
    for (const ClipLayer& layer : clip.recipe.layers)
        playLayer(layer, track);
    normalise(samples, static_cast<float>(clip.recipe.peak));
    return samples;
}

std::vector<std::uint8_t> wavFile(std::span<const float> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(four[i]));
    };
    auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);  // the format block's size
    number(1, 2);   // plain PCM
    number(1, 2);   // mono
    number(static_cast<std::uint32_t>(sampleRate), 4);
    number(static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes a second
    number(2, 2);                                           // bytes a sample
    number(16, 2);                                          // bits a sample
    text("data");
    number(dataBytes, 4);
    for (float sample : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        number(static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace orbivore::desktop
