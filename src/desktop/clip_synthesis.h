#pragma once
// The game's sounds, made from each clip's recipe (platform/clip_recipe.h): no sound files
// ship with the game, and nothing here knows one clip from another. Plain computation, no
// SDL: it runs and is tested without a display or a sound device.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace orbivore::desktop {

inline constexpr int kSampleRate = 44100;

// The clip's samples, mono, -1..1, exactly its length long: its recipe's layers and its
// tune's voices summed and scaled to the recipe's peak. A clip with neither (one made by
// code) gets a plain beep. Once `stop` is requested it stops between notes and gives the
// samples unfinished (for a clip made in the background that nobody will play).
std::vector<float> synthesiseClip(const AudioClip& clip, int sampleRate = kSampleRate,
                                  const std::stop_token& stop = {});

// The clip's samples in 16 bits, each as wavFile writes it: what the mixer plays. A tune
// (isTune) is made through its stream, so that its samples are never held whole in floats;
// the result is the same, sample for sample, as converting synthesiseClip's.
std::vector<std::int16_t> synthesisePcm(const AudioClip& clip, int sampleRate = kSampleRate,
                                        const std::stop_token& stop = {});

// A tune of voices alone, which can be made as it plays instead of held whole: half a
// minute of 16-bit samples is some 3 MiB, the notes sounding at any moment a few KiB.
bool isTune(const AudioClip& clip);

// What every play of a tune shares: the gain that brings its loudest sample to the recipe's
// peak (found by making it once through, as making it whole would), its most played notes
// made whole (within kKeptNoteBytes; the rest are made as they sound), and how many notes
// of each voice sound in one of its stream's pieces at most, so that a stream never
// allocates as it plays.
struct TunePlan {
    using NoteKey = std::pair<double, std::size_t>;  // a note's pitch and its length in samples
    static constexpr std::size_t kKeptNoteBytes = 256 << 10;

    AudioClipRef clip;
    int sampleRate = kSampleRate;
    std::size_t length = 0;  // in samples
    std::optional<float> gain;
    struct Voice {
        std::map<NoteKey, std::vector<float>> kept;
        std::size_t mostSounding = 0;
    };
    std::vector<Voice> voices;

    std::size_t keptBytes() const;
};

// The plan of a tune (isTune); once `stop` is requested it stops and gives it unfinished.
std::shared_ptr<const TunePlan> planTune(AudioClipRef clip, int sampleRate = kSampleRate,
                                         const std::stop_token& stop = {});

// One play of a tune: its samples in order, each as synthesisePcm makes it, a piece at a
// time. Reading allocates nothing, so the audio thread can read it as it mixes.
class TuneStream {
public:
    static constexpr std::size_t kPieceSamples = 2048;

    explicit TuneStream(std::shared_ptr<const TunePlan> plan);
    ~TuneStream();
    TuneStream(const TuneStream&) = delete;
    TuneStream& operator=(const TuneStream&) = delete;

    const TunePlan& plan() const { return *plan_; }
    std::size_t length() const { return plan_->length; }
    // Writes the next samples to `out`, as many as it holds before the tune's end, and says
    // how many.
    std::size_t read(std::span<std::int16_t> out);
    // Back to the start.
    void rewind();

    class Voice;  // a voice's notes sounding now

private:
    void makePiece();

    std::shared_ptr<const TunePlan> plan_;
    std::vector<Voice> voices_;
    std::vector<float> piece_;
    std::vector<std::int16_t> pcm_;
    std::size_t pieceFirst_ = 0;  // where the piece made last starts in the tune
    std::size_t pieceSize_ = 0;
    std::size_t read_ = 0;  // of the piece
};

// A sample from -1..1 in 16 bits (clamped).
std::int16_t toPcm(float sample);

// The samples as the bytes of a 16-bit mono WAV file, for listening to them.
std::vector<std::uint8_t> wavFile(std::span<const float> samples, int sampleRate = kSampleRate);

}  // namespace orbivore::desktop
