#include "desktop/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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

// The note's sound on each layer of the voice's instrument, each tone at its own pitch or
// the note's times its ratio, from the note's start.
std::vector<NoteWriter> instrumentNote(const ClipVoice& voice, double pitch, std::size_t samples, int rate) {
    std::vector<NoteWriter> layers;
    layers.reserve(voice.instrument.size());
    for (const ClipLayer& layer : voice.instrument) {
        const bool follows = layer.wave != Waveform::Noise && layer.pitch.empty();
        const Glide own = follows ? Glide::constant(pitch * layer.pitchRatio) : Glide{};
        const Glide* played = follows ? &own : layer.pitch.empty() ? nullptr : &layer.pitch.front();
        layers.emplace_back(layer, played, voice.gain, samples, rate, Noise{});
    }
    return layers;
}

// One note of a voice, whole.
std::vector<float> voiceNote(const ClipVoice& voice, double pitch, std::size_t samples, int rate) {
    std::vector<float> sound(samples, 0.0f);
    for (NoteWriter& layer : instrumentNote(voice, pitch, samples, rate))
        layer.add(sound);
    return sound;
}

// Where a note of a tune lies, in samples: each starts on a whole sample, so every copy of
// a note is the same.
std::pair<std::size_t, std::size_t> samplesOf(const SequenceNote& note, int rate) {
    return {static_cast<std::size_t>(std::lround(note.start * rate)),
            static_cast<std::size_t>(std::lround((note.start + note.length) * rate))};
}

// A tune repeats itself: each different note (its pitch and its length in samples) is made
// once and added wherever it plays, so a long tune costs little more than its different
// notes.
void playVoice(const ClipVoice& voice, Track& track, const std::stop_token& stop) {
    std::map<std::pair<double, std::size_t>, std::vector<float>> made;
    const std::span<float> all = track.span(0, track.length());
    for (const SequenceNote& note : voice.notes) {
        if (stop.stop_requested()) return;
        const auto [first, end] = samplesOf(note, track.rate());
        if (end <= first) continue;
        const auto key = std::make_pair(note.pitch, end - first);
        auto found = made.find(key);
        if (found == made.end())
            found = made.emplace(key, voiceNote(voice, note.pitch, end - first, track.rate())).first;
        for (std::size_t i = first; i < std::min(end, all.size()); ++i)
            all[i] += found->second[i - first];
    }
}

using NoteKey = std::pair<double, std::size_t>;  // a note's pitch and its length in samples

// A voice made a piece at a time. Its different notes together take more than the tune
// itself, so only those it is told to keep are made whole, once; the rest are made as they
// sound, a stretch each piece. Every sample gets the
// same notes added in the same order as when the voice is made whole.
class VoiceInPieces {
public:
    VoiceInPieces(const ClipVoice& voice, int rate) : voice_(voice), rate_(rate) {}

    // How many times each different note plays.
    std::map<NoteKey, std::size_t> uses() const {
        std::map<NoteKey, std::size_t> counted;
        for (const SequenceNote& note : voice_.notes) {
            const auto [start, finish] = samplesOf(note, rate_);
            if (finish > start) ++counted[{note.pitch, finish - start}];
        }
        return counted;
    }
    void keep(const NoteKey& note) { kept_.emplace(note, std::vector<float>{}); }

    // Adds the voice's samples from `first` on to `out`, up to the clip's `end`. The pieces
    // come in order, one after the other, from the start; start() begins again.
    void addTo(std::span<float> out, std::size_t first, std::size_t end, const std::stop_token& stop) {
        const std::size_t last = std::min(end, first + out.size());
        for (std::size_t index = 0; index < voice_.notes.size(); ++index) {
            if (stop.stop_requested()) return;
            const SequenceNote& note = voice_.notes[index];
            const auto [start, finish] = samplesOf(note, rate_);
            const std::size_t from = std::max(start, first);
            const std::size_t to = std::min(finish, last);
            if (finish <= start || from >= to) continue;
            if (const std::vector<float>* whole = kept(note.pitch, finish - start)) {
                for (std::size_t i = from; i < to; ++i)
                    out[i - first] += (*whole)[i - start];
                continue;
            }
            auto sounding = sounding_.find(index);
            if (sounding == sounding_.end())
                sounding =
                    sounding_.emplace(index, instrumentNote(voice_, note.pitch, finish - start, rate_)).first;
            sound_.assign(to - from, 0.0f);
            for (NoteWriter& layer : sounding->second)
                layer.add(sound_);
            for (std::size_t i = from; i < to; ++i)
                out[i - first] += sound_[i - from];
            if (to == finish) sounding_.erase(sounding);
        }
    }

    void start() { sounding_.clear(); }

private:
    // The note made whole, if it is one to keep.
    const std::vector<float>* kept(double pitch, std::size_t samples) {
        auto found = kept_.find({pitch, samples});
        if (found == kept_.end()) return nullptr;
        if (found->second.empty()) found->second = voiceNote(voice_, pitch, samples, rate_);
        return &found->second;
    }

    const ClipVoice& voice_;
    int rate_;
    std::map<NoteKey, std::vector<float>> kept_;               // empty until first played
    std::map<std::size_t, std::vector<NoteWriter>> sounding_;  // by the note's place in the voice
    std::vector<float> sound_;
};

// What a clip without a recipe sounds like.
ClipLayer plainBeep() {
    ClipLayer beep;
    beep.pitch = {Glide::constant(440)};
    beep.decay = 1;
    return beep;
}

float loudestOf(std::span<const float> samples, float loudest) {
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

// The factor that brings the loudest sample to `peak`; none (1) for silence.
std::optional<float> gainTo(double peak, float loudest) {
    if (loudest <= 0) return std::nullopt;
    return static_cast<float>(peak) / loudest;
}

void normalise(std::vector<float>& samples, double peak) {
    const std::optional<float> gain = gainTo(peak, loudestOf(samples, 0));
    if (!gain) return;
    for (float& s : samples)
        s *= *gain;
}

// A tune of voices alone is made in pieces of this many samples, keeping this many bytes of
// its different notes made whole.
constexpr std::size_t kPieceSamples = 16384;
constexpr std::size_t kKeptNoteBytes = 1 << 20;

// Keeps whole the notes that play most often, as many as kKeptNoteBytes holds: each kept
// note saves making it again every time it plays after the first.
void keepMostPlayedNotes(std::vector<VoiceInPieces>& voices) {
    struct Candidate {
        std::size_t uses;
        std::size_t voice;
        NoteKey note;
    };
    std::vector<Candidate> candidates;
    for (std::size_t voice = 0; voice < voices.size(); ++voice)
        for (const auto& [note, uses] : voices[voice].uses())
            if (uses > 1) candidates.push_back({uses, voice, note});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.uses > b.uses; });
    std::size_t bytesLeft = kKeptNoteBytes;
    for (const Candidate& candidate : candidates) {
        const std::size_t bytes = candidate.note.second * sizeof(float);
        if (bytes > bytesLeft) continue;
        bytesLeft -= bytes;
        voices[candidate.voice].keep(candidate.note);
    }
}

std::vector<std::int16_t> tuneInPieces(const AudioClip& clip, std::size_t count, int sampleRate,
                                       const std::stop_token& stop) {
    std::vector<VoiceInPieces> voices;
    voices.reserve(clip.recipe.voices.size());
    for (const ClipVoice& voice : clip.recipe.voices)
        voices.emplace_back(voice, sampleRate);
    keepMostPlayedNotes(voices);
    std::vector<float> piece(kPieceSamples);
    // Each piece as the whole tune would hold it, before scaling; each pass starts afresh.
    auto startOver = [&] {
        for (VoiceInPieces& voice : voices)
            voice.start();
    };
    auto make = [&](std::size_t first) {
        const std::span<float> out(piece.data(), std::min(kPieceSamples, count - first));
        std::fill(out.begin(), out.end(), 0.0f);
        for (VoiceInPieces& voice : voices)
            voice.addTo(out, first, count, stop);
        return out;
    };
    float loudest = 0;
    for (std::size_t first = 0; first < count && !stop.stop_requested(); first += kPieceSamples)
        loudest = loudestOf(make(first), loudest);
    startOver();
    const std::optional<float> gain = gainTo(clip.recipe.peak, loudest);
    std::vector<std::int16_t> samples(count);
    for (std::size_t first = 0; first < count && !stop.stop_requested(); first += kPieceSamples) {
        const std::span<float> out = make(first);
        for (std::size_t i = 0; i < out.size(); ++i)
            samples[first + i] = toPcm(gain ? out[i] * *gain : out[i]);
    }
    return samples;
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
    normalise(samples, clip.recipe.peak);
    return samples;
}

std::int16_t toPcm(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

std::vector<std::int16_t> synthesisePcm(const AudioClip& clip, int sampleRate, const std::stop_token& stop) {
    const auto count = static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * sampleRate));
    if (count > 0 && clip.recipe.layers.empty() && !clip.recipe.voices.empty())
        return tuneInPieces(clip, count, sampleRate, stop);
    const std::vector<float> made = synthesiseClip(clip, sampleRate, stop);
    std::vector<std::int16_t> samples(made.size());
    std::transform(made.begin(), made.end(), samples.begin(), toPcm);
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
    for (float sample : samples)
        number(static_cast<std::uint16_t>(toPcm(sample)), 2);
    return bytes;
}

}  // namespace orbivore::desktop
