#include "desktop/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "desktop/note_synthesis.h"

namespace orbivore::desktop {

namespace {

// Repeats end once the next would not fit before the layer's end; this much overlap is
// rounding, not a note too many.
constexpr double kTolerance = 1e-9;

// A clip's samples, with time in seconds.
class Track {
public:
    Track(std::vector<float>& samples, int sampleRate) : samples_(samples), rate_(sampleRate) {}

    int rate() const { return rate_; }
    double length() const { return static_cast<double>(samples_.size()) / rate_; }
    std::size_t index(double seconds) const {
        return std::min(samples_.size(), static_cast<std::size_t>(std::max(seconds, 0.0) * rate_));
    }
    // The samples from `start` to `end` seconds.
    std::span<float> span(double start, double end) {
        const std::size_t first = index(start);
        return std::span<float>(samples_).subspan(first, std::max(first, index(end)) - first);
    }
    // Adds `sound` from the sample `first` on, as far as the track goes.
    void add(const std::vector<float>& sound, std::size_t first) {
        const std::size_t end = std::min(samples_.size(), first + sound.size());
        for (std::size_t i = first; i < end; ++i)
            samples_[i] += sound[i - first];
    }

private:
    std::vector<float>& samples_;
    int rate_;
};

// The layer's note, or its repeats while they fit before the layer's end.
void playLayer(const ClipLayer& layer, Track& track, const std::stop_token& stop) {
    Noise noise;
    const double clipLength = track.length();
    const double until = layer.until > 0 ? layer.until : clipLength;
    const double length = layer.length > 0  ? layer.length
                          : layer.every > 0 ? layer.every
                                            : clipLength - layer.start;
    for (std::size_t repeat = 0;; ++repeat) {
        const double start = layer.start + static_cast<double>(repeat) * layer.every;
        if (layer.every > 0 && start + length > until + kTolerance) break;
        if (stop.stop_requested()) return;
        const Glide* pitch = layer.pitch.empty() ? nullptr : &layer.pitch[repeat % layer.pitch.size()];
        addNote(layer, pitch, 1, track.span(start, start + length), track.rate(), noise);
        if (layer.every <= 0) break;
    }
}

// One note of a voice: every layer of its instrument, each tone at its own pitch or the
// note's times its ratio.
std::vector<float> voiceNote(const ClipVoice& voice, double pitch, std::size_t samples, int rate) {
    std::vector<float> sound(samples, 0.0f);
    for (const ClipLayer& layer : voice.instrument) {
        Noise noise;
        const bool follows = layer.wave != Waveform::Noise && layer.pitch.empty();
        const Glide own = follows ? Glide::constant(pitch * layer.pitchRatio) : Glide{};
        const Glide* played = follows ? &own : layer.pitch.empty() ? nullptr : &layer.pitch.front();
        addNote(layer, played, voice.gain, sound, rate, noise);
    }
    return sound;
}

// A tune repeats itself: each different note (its pitch and its length in samples) is made
// once and added wherever it plays, so a long tune costs little more than its different
// notes. Each starts on a whole sample, so every copy is the same.
void playVoice(const ClipVoice& voice, Track& track, const std::stop_token& stop) {
    std::map<std::pair<double, std::size_t>, std::vector<float>> made;
    for (const SequenceNote& note : voice.notes) {
        if (stop.stop_requested()) return;
        const auto first = static_cast<std::size_t>(std::lround(note.start * track.rate()));
        const auto end = static_cast<std::size_t>(std::lround((note.start + note.length) * track.rate()));
        if (end <= first) continue;
        const auto key = std::make_pair(note.pitch, end - first);
        auto found = made.find(key);
        if (found == made.end())
            found = made.emplace(key, voiceNote(voice, note.pitch, end - first, track.rate())).first;
        track.add(found->second, first);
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

std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate, const std::stop_token& stop) {
    const auto count = static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * sampleRate));
    std::vector<float> samples(count, 0.0f);
    if (count == 0) return samples;
    Track track(samples, sampleRate);
    if (clip.recipe.layers.empty() && clip.recipe.voices.empty()) playLayer(plainBeep(), track, stop);
    for (const ClipLayer& layer : clip.recipe.layers)
        playLayer(layer, track, stop);
    for (const ClipVoice& voice : clip.recipe.voices)
        playVoice(voice, track, stop);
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
