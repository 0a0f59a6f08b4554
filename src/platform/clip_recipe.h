#pragma once
// How a clip sounds, for a front end that makes its sounds itself: no sound files ship with
// the game. A recipe is layers of notes and the voices of a tune, summed, then scaled so
// that the loudest sample reaches `peak`. The content's clip catalogue (content/clips.json,
// docs/content-files.md) writes them, a tune's bars already laid out as notes in seconds; a
// recipe with neither layers nor voices plays a plain beep of the clip's length.

#include <vector>

namespace orbivore {

enum class Waveform { Sine, Triangle, SoftSquare, Noise };

// How a value moves from `from` to `to` over a note.
enum class GlideCurve {
    Constant,     // stays at `from`
    Linear,       // in a straight line over the note's length
    Exponential,  // by the same ratio every second, over the note's length
    Settle,       // approaches `to` with the time constant `time`, whatever the note's length
};

struct Glide {
    double from = 0;
    double to = 0;
    GlideCurve curve = GlideCurve::Constant;
    double time = 0;  // seconds, for Settle

    static Glide constant(double value) { return {value, value, GlideCurve::Constant, 0}; }
};

// A note, or a note repeated every `every` seconds; in a tune's instrument, one part of the
// sound each of its notes makes.
struct ClipLayer {
    Waveform wave = Waveform::Sine;
    // In hertz, for the tones; a list is taken in turn, one entry a repeat. Noise has none.
    // An instrument's tone without a pitch of its own plays each note's, times `pitchRatio`.
    std::vector<Glide> pitch;
    double pitchRatio = 1;
    double gain = 0.5;
    // The envelope, in seconds: a linear rise, an exponential fall with this time constant
    // (0: none) and a linear fade at the end of each note so that it never ends on a click.
    double attack = 0.004;
    double decay = 0;
    double release = 0.006;
    // A wobble of the pitch: this many times a second, by this share of it.
    double vibratoRate = 0;
    double vibratoDepth = 0;
    // A one-pole low-pass filter: the share of the way to the input each sample moves, 0..1
    // (1, the default, leaves the sound as it is).
    Glide lowPass = Glide::constant(1);
    bool highPass = false;  // keeps only the change from one sample to the next
    // When, in seconds from the clip's start. A `length` of 0 lasts to the clip's end (or
    // the repeat's period); `every` 0 plays once; repeats go on while they fit before
    // `until` (0: the clip's end).
    double start = 0;
    double length = 0;
    double every = 0;
    double until = 0;
};

// One note of a tune's voice.
struct SequenceNote {
    double start = 0;   // seconds from the clip's start
    double length = 0;  // seconds, to the end of its last held step
    double pitch = 0;   // hertz; 0 for a hit, which only an instrument's own pitches play
};

// A voice of a tune: the notes it plays, each sounding every layer of its instrument (their
// timing keys unused) at the voice's gain.
struct ClipVoice {
    std::vector<ClipLayer> instrument;
    double gain = 1;
    std::vector<SequenceNote> notes;
};

struct ClipRecipe {
    std::vector<ClipLayer> layers;
    double peak = 0.9;  // the loudest sample after scaling, 0..1
    std::vector<ClipVoice> voices;
};

}  // namespace orbivore
