#include "desktop/clip_synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace orbivore::desktop {

namespace {

constexpr double kTau = 6.283185307179586;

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

// Writes into a clip's samples, with time in seconds.
class Track {
public:
    Track(std::vector<float>& samples, int sampleRate) : samples_(samples), rate_(sampleRate) {}

    std::size_t size() const { return samples_.size(); }
    double time(std::size_t i) const { return static_cast<double>(i) / rate_; }
    std::size_t index(double seconds) const {
        return std::min(samples_.size(), static_cast<std::size_t>(std::max(seconds, 0.0) * rate_));
    }
    double step() const { return 1.0 / rate_; }
    float& operator[](std::size_t i) { return samples_[i]; }

    // A note from `start` for `length` seconds: `wave` of its phase in turns, shaped by a
    // fast attack and an exponential decay, and faded out in its last few milliseconds
    // so it never ends on a click.
    template <class Wave>
    void note(double start, double length, double frequency, float gain, double decay, Wave wave) {
        const std::size_t from = index(start), to = index(start + length);
        double phase = 0;
        for (std::size_t i = from; i < to; ++i) {
            const double t = time(i) - start;
            const double attack = std::min(1.0, t / 0.004);
            const double release = std::min(1.0, (length - t) / 0.006);
            samples_[i] += gain * static_cast<float>(attack * release * std::exp(-t / decay) * wave(phase));
            phase += frequency * step();
        }
    }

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

void tick(Track& track, Noise& noise, double frequency) {
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = track.time(i);
        track[i] += static_cast<float>(0.8 * std::exp(-t / 0.012) * sine(frequency * t) +
                                       0.3 * std::exp(-t / 0.004) * noise.next());
    }
}

void explosion(Track& track, Noise& noise) {
    const double length = track.time(track.size());
    float low = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = track.time(i);
        // The noise darkens as it dies away: a closing low-pass filter.
        const float openness = static_cast<float>(0.5 * std::exp(-t / 0.25) + 0.03);
        low += openness * (noise.next() - low);
        const double thump = std::exp(-t / 0.15) * sine((60 - 15 * t) * t);
        const double fade = std::min(1.0, (length - t) / 0.02);
        track[i] += static_cast<float>(fade * (1.6 * std::exp(-t / 0.3) * low + 0.6 * thump));
    }
}

void teleport(Track& track) {
    const double length = track.time(track.size());
    double phase = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const double t = track.time(i);
        const double frequency = 300 * std::pow(6.0, t / length) * (1 + 0.03 * sine(30 * t));
        const double shape = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.08);
        track[i] += static_cast<float>(0.5 * shape * (sine(phase) + 0.3 * sine(2 * phase)));
        phase += frequency * track.step();
    }
}

void clockTick(Track& track) {
    // A wood-block knock, then silence to the end of the second.
    for (std::size_t i = 0; i < track.index(0.06); ++i) {
        const double t = track.time(i);
        track[i] += static_cast<float>(0.7 * std::exp(-t / 0.008) * sine(2500 * t) +
                                       0.4 * std::exp(-t / 0.02) * sine(1200 * t));
    }
}

// 16 seconds at 120 beats a minute: eight bars over A minor, F, C and G, with bass,
// arpeggio, kick and hi-hat. Every note ends inside the loop, so it repeats seamlessly.
void music(Track& track, Noise& noise) {
    constexpr double kBeat = 0.5;
    constexpr double kChordLength = 4 * kBeat * 2;
    const double length = track.time(track.size());
    struct Chord {
        double root;
        std::array<double, 3> tones;
    };
    constexpr std::array<Chord, 4> kChords{{{110.00, {440.00, 523.25, 659.25}},
                                            {87.31, {349.23, 440.00, 523.25}},
                                            {130.81, {523.25, 659.25, 783.99}},
                                            {98.00, {392.00, 493.88, 587.33}}}};
    for (double start = 0; start + kBeat / 2 <= length + 1e-9; start += kBeat / 2) {
        const Chord& chord = kChords[static_cast<std::size_t>(start / kChordLength) % kChords.size()];
        const int eighth = static_cast<int>(std::lround(start / (kBeat / 2)));
        const double bass = chord.root * (eighth % 2 ? 2 : 1);
        track.note(start, kBeat / 2, bass, 0.35f, 0.2, triangle);
        // Hi-hat on the off-beats.
        if (eighth % 2) {
            float previous = 0;
            for (std::size_t i = track.index(start); i < track.index(start + 0.05); ++i) {
                const float white = noise.next();
                const double t = track.time(i) - start;
                track[i] += static_cast<float>(0.12 * std::exp(-t / 0.012)) * (white - previous);
                previous = white;
            }
        }
    }
    for (double start = 0; start + kBeat / 4 <= length + 1e-9; start += kBeat / 4) {
        const Chord& chord = kChords[static_cast<std::size_t>(start / kChordLength) % kChords.size()];
        const int sixteenth = static_cast<int>(std::lround(start / (kBeat / 4)));
        const double tone = chord.tones[static_cast<std::size_t>(sixteenth) % 3];
        track.note(start, kBeat / 4, tone, 0.12f, 0.08, sine);
    }
    for (double start = 0; start + kBeat <= length + 1e-9; start += kBeat) {
        double phase = 0;
        for (std::size_t i = track.index(start); i < track.index(start + 0.25); ++i) {
            const double t = track.time(i) - start;
            track[i] += static_cast<float>(0.6 * std::exp(-t / 0.12) * sine(phase));
            phase += (45 + 75 * std::exp(-t / 0.03)) * track.step();
        }
    }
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
    Noise noise;
    const double length = track.time(count);
    const std::string_view name = clip.name;
    if (name == "tick") {
        tick(track, noise, 1800);
    } else if (name == "click") {
        tick(track, noise, 650);
    } else if (name == "hover") {
        track.note(0, length, 1200, 0.35f, 1.0, sine);
    } else if (name == "explosion") {
        explosion(track, noise);
    } else if (name == "teleport") {
        teleport(track);
    } else if (name == "beep") {
        track.note(0, length, 880, 0.5f, 1.0, softSquare);
    } else if (name == "beepHigh") {
        track.note(0, length, 1320, 0.5f, 1.0, softSquare);
    } else if (name == "clockTick") {
        clockTick(track);
    } else if (name == "pickup") {
        track.note(0, length * 0.4, 660, 0.5f, 0.2, triangle);
        track.note(length * 0.4, length * 0.6, 990, 0.5f, 0.2, triangle);
    } else if (name == "gameOver") {
        constexpr std::array<double, 4> kFalling{440.00, 392.00, 349.23, 261.63};
        const double step = length / 5;
        for (std::size_t i = 0; i < kFalling.size(); ++i) {
            const double start = step * static_cast<double>(i);
            const double noteLength = i + 1 == kFalling.size() ? length - start : step;
            track.note(start, noteLength, kFalling[i], 0.5f, i + 1 == kFalling.size() ? 0.5 : 0.25,
                       softSquare);
        }
    } else if (name == "music") {
        music(track, noise);
    } else {
        track.note(0, length, 440, 0.5f, 1.0, sine);
    }
    normalise(samples, name == "music" ? 0.7f : 0.9f);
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
