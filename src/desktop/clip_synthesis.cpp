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
    std::span<float> all() { return samples_; }
    // The samples from `start` to `end` seconds.
    std::span<float> span(double start, double end) {
        const std::size_t first = index(start);
        return std::span<float>(samples_).subspan(first, std::max(first, index(end)) - first);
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
// the note's times its ratio, from the note's start, into `layers` (emptied first).
void startNote(const ClipVoice& voice, double pitch, std::size_t samples, int rate,
               std::vector<NoteWriter>& layers) {
    layers.clear();
    for (const ClipLayer& layer : voice.instrument) {
        const bool follows = layer.wave != Waveform::Noise && layer.pitch.empty();
        const Glide own = follows ? Glide::constant(pitch * layer.pitchRatio) : Glide{};
        const Glide* played = follows ? &own : layer.pitch.empty() ? nullptr : &layer.pitch.front();
        layers.emplace_back(layer, played, voice.gain, samples, rate, Noise{});
    }
}

// One note of a voice, whole.
std::vector<float> voiceNote(const ClipVoice& voice, double pitch, std::size_t samples, int rate) {
    std::vector<float> sound(samples, 0.0f);
    std::vector<NoteWriter> layers;
    startNote(voice, pitch, samples, rate, layers);
    for (NoteWriter& layer : layers)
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
    const std::span<float> all = track.all();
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
    if (isTune(clip)) {
        // Planned with the clip borrowed, not shared: the plan lives only in here.
        TuneStream stream(planTune(AudioClipRef(AudioClipRef{}, &clip), sampleRate, stop));
        std::vector<std::int16_t> samples(stream.length());
        if (!stop.stop_requested()) stream.read(samples);
        return samples;
    }
    const std::vector<float> made = synthesiseClip(clip, sampleRate, stop);
    std::vector<std::int16_t> samples(made.size());
    std::transform(made.begin(), made.end(), samples.begin(), toPcm);
    return samples;
}

// ---- Tunes made as they play

namespace {

// The clip's length in samples.
std::size_t lengthOf(const AudioClip& clip, int sampleRate) {
    return static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * sampleRate));
}

// Each different note of the voice and how many times it plays.
std::map<TunePlan::NoteKey, std::size_t> usesOf(const ClipVoice& voice, int rate) {
    std::map<TunePlan::NoteKey, std::size_t> counted;
    for (const SequenceNote& note : voice.notes) {
        const auto [start, finish] = samplesOf(note, rate);
        if (finish > start) ++counted[{note.pitch, finish - start}];
    }
    return counted;
}

// Keeps whole the notes that play most often, as many as kKeptNoteBytes holds: each kept
// note saves making it again every time it plays after the first.
void keepMostPlayedNotes(TunePlan& plan) {
    struct Candidate {
        std::size_t uses;
        std::size_t voice;
        TunePlan::NoteKey note;
    };
    std::vector<Candidate> candidates;
    const std::vector<ClipVoice>& voices = plan.clip->recipe.voices;
    for (std::size_t voice = 0; voice < voices.size(); ++voice)
        for (const auto& [note, uses] : usesOf(voices[voice], plan.sampleRate))
            if (uses > 1) candidates.push_back({uses, voice, note});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.uses > b.uses; });
    std::size_t bytesLeft = TunePlan::kKeptNoteBytes;
    for (const Candidate& candidate : candidates) {
        const std::size_t bytes = candidate.note.second * sizeof(float);
        if (bytes > bytesLeft) continue;
        bytesLeft -= bytes;
        plan.voices[candidate.voice].kept.emplace(
            candidate.note,
            voiceNote(voices[candidate.voice], candidate.note.first, candidate.note.second, plan.sampleRate));
    }
}

// The most notes of the voice, not kept whole, that sound in one piece of a stream.
std::size_t mostSounding(const ClipVoice& voice, const TunePlan::Voice& planned, std::size_t length,
                         int rate) {
    std::vector<std::size_t> inPiece(length / TuneStream::kPieceSamples + 1, 0);
    for (const SequenceNote& note : voice.notes) {
        const auto [start, finish] = samplesOf(note, rate);
        const std::size_t end = std::min(finish, length);
        if (finish <= start || start >= end || planned.kept.count({note.pitch, finish - start})) continue;
        for (std::size_t piece = start / TuneStream::kPieceSamples;
             piece <= (end - 1) / TuneStream::kPieceSamples; ++piece)
            ++inPiece[piece];
    }
    return *std::max_element(inPiece.begin(), inPiece.end());
}

}  // namespace

// A voice made a piece at a time: the notes kept whole are added from their samples, the
// others made as they sound, a stretch each piece, in slots made beforehand. Every sample
// gets the same notes added in the same order as when the voice is made whole.
class TuneStream::Voice {
public:
    Voice(const ClipVoice& voice, const TunePlan::Voice& planned, int rate)
        : voice_(voice), planned_(planned), rate_(rate) {
        slots_.resize(std::max<std::size_t>(planned.mostSounding, 1));
        for (Slot& slot : slots_)
            slot.layers.reserve(voice.instrument.size());
        sound_.reserve(kPieceSamples);
    }

    // Adds the voice's samples from `first` on to `out`, up to the clip's `end`. The pieces
    // come in order, one after the other, from the start; rewind() begins again.
    void addTo(std::span<float> out, std::size_t first, std::size_t end, const std::stop_token& stop) {
        const std::size_t last = std::min(end, first + out.size());
        for (std::size_t index = 0; index < voice_.notes.size(); ++index) {
            if (stop.stop_requested()) return;
            const SequenceNote& note = voice_.notes[index];
            const auto [start, finish] = samplesOf(note, rate_);
            const std::size_t from = std::max(start, first);
            const std::size_t to = std::min(finish, last);
            if (finish <= start || from >= to) continue;
            auto kept = planned_.kept.find({note.pitch, finish - start});
            if (kept != planned_.kept.end()) {
                for (std::size_t i = from; i < to; ++i)
                    out[i - first] += kept->second[i - start];
                continue;
            }
            Slot& slot = slotOf(index, note.pitch, finish - start);
            sound_.assign(to - from, 0.0f);
            for (NoteWriter& layer : slot.layers)
                layer.add(sound_);
            for (std::size_t i = from; i < to; ++i)
                out[i - first] += sound_[i - from];
            if (to == finish) slot.busy = false;
        }
    }

    void rewind() {
        for (Slot& slot : slots_)
            slot.busy = false;
    }

private:
    struct Slot {
        bool busy = false;
        std::size_t note = 0;  // its place in the voice
        std::vector<NoteWriter> layers;
    };

    // The slot of the note sounding, or a free one where it starts.
    Slot& slotOf(std::size_t note, double pitch, std::size_t samples) {
        Slot* free = nullptr;
        for (Slot& slot : slots_) {
            if (slot.busy && slot.note == note) return slot;
            if (!slot.busy && !free) free = &slot;
        }
        // The plan counted the slots a piece needs; one more is only made if it was wrong.
        if (!free) free = &slots_.emplace_back();
        free->busy = true;
        free->note = note;
        startNote(voice_, pitch, samples, rate_, free->layers);
        return *free;
    }

    const ClipVoice& voice_;
    const TunePlan::Voice& planned_;
    int rate_;
    std::vector<Slot> slots_;
    std::vector<float> sound_;
};

bool isTune(const AudioClip& clip) {
    return clip.recipe.layers.empty() && !clip.recipe.voices.empty() && clip.length > 0;
}

std::size_t TunePlan::keptBytes() const {
    std::size_t bytes = 0;
    for (const Voice& voice : voices)
        for (const auto& [note, samples] : voice.kept)
            bytes += samples.size() * sizeof(float);
    return bytes;
}

std::shared_ptr<const TunePlan> planTune(AudioClipRef clip, int sampleRate, const std::stop_token& stop) {
    auto plan = std::make_shared<TunePlan>();
    plan->clip = std::move(clip);
    plan->sampleRate = sampleRate;
    plan->length = lengthOf(*plan->clip, sampleRate);
    const std::vector<ClipVoice>& voices = plan->clip->recipe.voices;
    plan->voices.resize(voices.size());
    keepMostPlayedNotes(*plan);
    for (std::size_t voice = 0; voice < voices.size(); ++voice)
        plan->voices[voice].mostSounding =
            mostSounding(voices[voice], plan->voices[voice], plan->length, sampleRate);
    // Once through for the loudest sample, as the tune would hold it whole before scaling.
    std::vector<TuneStream::Voice> playing;
    playing.reserve(voices.size());
    for (std::size_t voice = 0; voice < voices.size(); ++voice)
        playing.emplace_back(voices[voice], plan->voices[voice], sampleRate);
    std::vector<float> piece(TuneStream::kPieceSamples);
    float loudest = 0;
    for (std::size_t first = 0; first < plan->length && !stop.stop_requested(); first += piece.size()) {
        const std::span<float> out(piece.data(), std::min(piece.size(), plan->length - first));
        std::fill(out.begin(), out.end(), 0.0f);
        for (TuneStream::Voice& voice : playing)
            voice.addTo(out, first, plan->length, stop);
        loudest = loudestOf(out, loudest);
    }
    plan->gain = gainTo(plan->clip->recipe.peak, loudest);
    return plan;
}

TuneStream::TuneStream(std::shared_ptr<const TunePlan> plan)
    : plan_(std::move(plan)), piece_(kPieceSamples), pcm_(kPieceSamples) {
    const std::vector<ClipVoice>& voices = plan_->clip->recipe.voices;
    voices_.reserve(voices.size());
    for (std::size_t voice = 0; voice < voices.size(); ++voice)
        voices_.emplace_back(voices[voice], plan_->voices[voice], plan_->sampleRate);
}

TuneStream::~TuneStream() = default;

void TuneStream::makePiece() {
    pieceFirst_ += pieceSize_;
    pieceSize_ = std::min(kPieceSamples, length() - pieceFirst_);
    read_ = 0;
    const std::span<float> out(piece_.data(), pieceSize_);
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_)
        voice.addTo(out, pieceFirst_, length(), {});
    const std::optional<float> gain = plan_->gain;
    for (std::size_t i = 0; i < pieceSize_; ++i)
        pcm_[i] = toPcm(gain ? out[i] * *gain : out[i]);
}

std::size_t TuneStream::read(std::span<std::int16_t> out) {
    std::size_t written = 0;
    while (written < out.size()) {
        if (read_ == pieceSize_) {
            if (pieceFirst_ + pieceSize_ >= length()) break;
            makePiece();
        }
        const std::size_t count = std::min(out.size() - written, pieceSize_ - read_);
        std::copy_n(pcm_.begin() + static_cast<std::ptrdiff_t>(read_), count,
                    out.begin() + static_cast<std::ptrdiff_t>(written));
        read_ += count;
        written += count;
    }
    return written;
}

void TuneStream::rewind() {
    for (Voice& voice : voices_)
        voice.rewind();
    pieceFirst_ = 0;
    pieceSize_ = 0;
    read_ = 0;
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
