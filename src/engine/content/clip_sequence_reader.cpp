/*
 * Reads a tune, written as bars of text for each voice, into voices whose notes have a start, a
 * length and a pitch in hertz. readSequence works out the tempo, the meter and the length, then
 * calls readVoice for each voice. That looks up the instrument, cuts the texts into bars and feeds
 * them in order to a VoiceReader, which collects notes in beats and keeps the bar count and any
 * held note between calls. Only then are the notes repeated to fill the tune and turned into
 * seconds, so the text is parsed once however often it plays.
 */
#include "engine/content/clip_sequence_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace orbivore::engine::content {

namespace {

const std::vector<std::string> kSequenceKeys{"tempo", "beatsPerBar", "bars", "voices"};
const std::vector<std::string> kVoiceKeys{"instrument", "gain", "bars"};
constexpr int kMostBars = 512;
constexpr int kMostBeatsPerBar = 16;

// A note as a voice's bars write it, in beats from the voice's first bar.
struct WrittenNote {
    double start = 0;
    double length = 0;
    std::vector<double> pitches;  // none for a hit
};

// What an instrument's notes may be: a note when one of its tones follows the note's
// pitch, a hit when every layer sounds a pitch of its own (or noise).
struct Plays {
    bool notes = false;
    double highestRatio = 0;  // of the tones that follow the note
};

// Noise and layers with their own pitch are passed over. An instrument of a noise layer and a tone
// of ratio 2 without a pitch therefore takes notes, with a highest ratio of 2; one of noise alone
// takes hits, and its ratio stays 0.
Plays playsOf(const std::vector<ClipLayer>& instrument) {
    Plays plays;
    for (const ClipLayer& layer : instrument) {
        if (layer.wave == Waveform::Noise || !layer.pitch.empty()) continue;
        plays.notes = true;
        plays.highestRatio = std::max(plays.highestRatio, layer.pitchRatio);
    }
    return plays;
}

// The bars of one text: "|" between bars, spaces between steps.
std::vector<std::string> barsOf(const std::string& text) {
    // The result always has at least one bar. "C4 | E4" gives two, while a text that is empty or
    // ends in "|" gives an empty last bar, which VoiceReader::bar refuses.
    std::vector<std::string> bars;
    std::string::size_type from = 0;
    for (;;) {
        const auto bar = text.find('|', from);
        bars.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return bars;
        from = bar + 1;
    }
}

// The steps of a bar, split at white space (as the C locale has it).
std::vector<std::string> stepsOf(const std::string& bar) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::vector<std::string> steps;
    for (auto from = bar.find_first_not_of(kSpace); from != std::string::npos;
         from = bar.find_first_not_of(kSpace, from)) {
        const auto to = bar.find_first_of(kSpace, from);
        steps.push_back(bar.substr(from, to == std::string::npos ? std::string::npos : to - from));
        // After the last step this is npos, and a search from there finds nothing, which ends the
        // loop. Runs of spaces are skipped whole, so no step is empty.
        from = to;
    }
    return steps;
}

// Splits a chord into its notes: "C4+E4+G4" gives three parts, and a step without "+" gives
// itself. "C4+" leaves an empty last part, which noteFrequency turns down.
std::vector<std::string> partsOf(const std::string& step) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const auto plus = step.find('+', from);
        parts.push_back(step.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (plus == std::string::npos) return parts;
        from = plus + 1;
    }
}

// Reads one voice's bars into notes, holds joined, in beats.
class VoiceReader {
public:
    // The place and the instrument's name are kept as references, so both must outlive the reader,
    // as they do in readVoice. The plays are copied, since the caller passes a temporary.
    VoiceReader(const JsonChecks& checks, const std::string& place, const std::string& instrumentName,
                const Plays& plays, int beatsPerBar)
        : checks_(checks),
          place_(place),
          instrument_(instrumentName),
          plays_(plays),
          beatsPerBar_(beatsPerBar) {}

    Result<void> bar(const std::string& text) {
        // Counted before anything can fail, so messages number bars from 1; the start below takes
        // the 1 off again.
        ++bars_;
        const std::vector<std::string> steps = stepsOf(text);
        if (steps.empty())
            return checks_.fail(fmt::format("{}, bar {}", place_, bars_),
                                "the bar is empty; give its steps, \".\" for a rest.");
        // The steps share the bar evenly, however many there are. With 4 beats and 8 steps each
        // lasts 0.5 beats, so the third step of bar 2 starts at beat 4 + 2 * 0.5 = 5.
        const double stepBeats = static_cast<double>(beatsPerBar_) / static_cast<double>(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double start = (bars_ - 1) * beatsPerBar_ + static_cast<double>(i) * stepBeats;
            TRY(step(steps[i], i + 1, start, stepBeats));
        }
        return {};
    }

    // Bars read so far, counting those that hold only rests; the notes alone would not show how
    // long the voice is.
    int bars() const { return bars_; }
    const std::vector<WrittenNote>& notes() const { return notes_; }

private:
    // Where a step stands, for its message: formatted only when one is given.
    std::string whereStep(std::size_t number) const {
        return fmt::format("{}, bar {}, step {}", place_, bars_, number);
    }

    // Takes a step as a rest, a hold, a hit or one or more notes. Anything that is not ".", "-" or
    // "x" is tried as notes, so a misspelt step is reported by pitch().
    Result<void> step(const std::string& step, std::size_t number, double start, double beats) {
        if (step == ".") {
            holding_ = false;
            return {};
        }
        if (step == "-") {
            if (!holding_)
                return checks_.fail(whereStep(number),
                                    "\"-\" holds nothing here; start a note before it, or write \".\" "
                                    "for a rest.");
            // holding_ is set only after a note is added, so there is a last note here. It is not
            // cleared between bars, so a "-" that opens a bar lengthens the note from the bar
            // before. In "A4 - - ." with 4 beats, A4 lasts 3.
            notes_.back().length += beats;
            return {};
        }
        WrittenNote note{start, beats, {}};
        // A hit leaves the pitches empty, which readVoice later writes as one note of pitch 0. An
        // instrument with a tone that follows the note refuses it, as that tone would have no
        // pitch to play.
        if (step == "x") {
            if (plays_.notes)
                return checks_.fail(whereStep(number),
                                    fmt::format("instrument \"{}\" plays the notes it is given; write "
                                                "a note such as C4 instead of \"x\".",
                                                instrument_));
        } else {
            for (const std::string& part : partsOf(step))
                note.pitches.push_back(TRY(pitch(part, step, number)));
        }
        notes_.push_back(std::move(note));
        holding_ = true;
        return {};
    }

    // The tests run from the text to the instrument: first whether it is a note at all, then
    // whether this instrument takes notes, then whether its highest tone stays within
    // kHighestPitch.
    Result<double> pitch(const std::string& part, const std::string& step, std::size_t number) {
        const std::optional<double> hertz = noteFrequency(part);
        if (!hertz)
            return checks_.fail(whereStep(number),
                                fmt::format("\"{}\" is not a step; write a note (C4, F#3, Bb2), notes "
                                            "sounded together (C4+E4+G4), \"x\" for a hit, \".\" for "
                                            "a rest or \"-\" to hold.",
                                            step));
        if (!plays_.notes)
            return checks_.fail(whereStep(number),
                                fmt::format("instrument \"{}\" sounds pitches of its own; write \"x\" "
                                            "for a hit instead of \"{}\".",
                                            instrument_, step));
        // C8 is about 4186 hertz: with a ratio of 4 it reaches about 16744 and passes, with 8
        // about 33488 and fails.
        if (*hertz * plays_.highestRatio > kHighestPitch)
            return checks_.fail(whereStep(number),
                                fmt::format("\"{}\" is too high for instrument \"{}\", whose tones "
                                            "go up to {} times the note; at most {} hertz.",
                                            part, instrument_, plays_.highestRatio, kHighestPitch));
        return *hertz;
    }

    const JsonChecks& checks_;
    const std::string& place_;
    const std::string& instrument_;
    Plays plays_;
    int beatsPerBar_;
    int bars_ = 0;
    // True while the last step was a note, a hit or a hold, so that "-" has something to lengthen.
    bool holding_ = false;
    std::vector<WrittenNote> notes_;
};

// The bar counts a voice may have, for the message: 12 gives "1, 2, 3, 4, 6, 12".
std::string divisorsOf(int bars) {
    std::string divisors;
    for (int d = 1; d <= bars; ++d)
        if (bars % d == 0) divisors += (divisors.empty() ? "" : ", ") + std::to_string(d);
    return divisors;
}

// What a voice needs to know of its sequence: how to turn beats into seconds, and how many bars it
// has to fill.
struct Meter {
    double secondsPerBeat;
    int beatsPerBar;
    int bars;
};

Result<ClipVoice> readVoice(const Json& entry, const std::string& place, const Meter& meter,
                            const Instruments& instruments, ClipLayerReader& reader) {
    const JsonChecks& checks = reader.checks();
    TRY(checks.keys(entry, kVoiceKeys, place, "key"));
    if (!entry.contains("instrument"))
        return checks.fail(place, "\"instrument\" is missing; name one of the catalogue's \"instruments\".");
    const std::string name = TRY(checks.text(entry["instrument"], place + ", \"instrument\""));
    const auto instrument = instruments.find(name);
    // The names are gathered only on failure, to list them and suggest a close one.
    if (instrument == instruments.end()) {
        std::vector<std::string> names;
        for (const auto& [known, layers] : instruments)
            names.push_back(known);
        return checks.fail(
            place + ", \"instrument\"",
            fmt::format("\"{}\" is not in the catalogue's \"instruments\"; the ones there are: "
                        "{}.{}",
                        name, names.empty() ? "none" : listed(names), suggestion(name, names)));
    }
    ClipVoice voice;
    // A copy, so the voice carries its layers with it and several voices may use one instrument.
    voice.instrument = instrument->second;
    if (entry.contains("gain"))
        voice.gain =
            TRY(reader.number(entry["gain"], place + ", \"gain\"", {0, 10, Range::Both, "from 0 to 10"}));

    if (!entry.contains("bars") || !entry["bars"].is_array() || entry["bars"].empty())
        return checks.fail(place,
                           "\"bars\" must list the voice's bars as texts, as [\"C4 . E4 G4 | A4 - - .\"].");
    VoiceReader bars(checks, place, name, playsOf(voice.instrument), meter.beatsPerBar);
    for (const Json& text : entry["bars"])
        for (const std::string& bar : barsOf(TRY(checks.text(text, place + ", \"bars\""))))
            TRY(bars.bar(bar));
    // At least one bar has been read by now, so the divisor is not 0. In a tune of 16 bars a voice
    // of 4 plays four times; one of 3 is refused, and so is one of 32, since 16 % 32 is 16.
    if (meter.bars % bars.bars() != 0)
        return checks.fail(place, fmt::format("its {} bars do not divide the sequence's {}; a voice repeats "
                                              "its bars to fill the tune, so give {} bars.",
                                              bars.bars(), meter.bars, divisorsOf(meter.bars)));

    const double voiceBeats = static_cast<double>(bars.bars()) * meter.beatsPerBar;
    for (int repeat = 0; repeat < meter.bars / bars.bars(); ++repeat)
        for (const WrittenNote& written : bars.notes()) {
            // At 120 beats a minute a beat is 0.5 seconds. For a voice of 2 bars of 4 beats, a
            // note at beat 5 sounds on the second pass at (8 + 5) * 0.5 = 6.5 seconds.
            const double start = (repeat * voiceBeats + written.start) * meter.secondsPerBeat;
            const double length = written.length * meter.secondsPerBeat;
            // A hit has no pitches, so the loop below adds nothing for it. A chord adds one note
            // for each pitch, with the same start and length.
            if (written.pitches.empty()) voice.notes.push_back({start, length, 0});
            for (double pitch : written.pitches)
                voice.notes.push_back({start, length, pitch});
        }
    return voice;
}

}  // namespace

// Takes a capital letter from A to G, an optional "#" or "b", and one octave digit from 0 to 8.
// Anything else gives nullopt, and the caller words the message.
std::optional<double> noteFrequency(std::string_view name) {
    // Semitones of C, D, E, F, G, A and B above C.
    constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    // The table is indexed by letter from A, so A gives 9, B 11 and C 0, counted up from the C
    // that begins the octave.
    int semitone = kSemitones[name[0] - 'A'];
    std::string_view rest = name.substr(1);
    if (rest[0] == '#' || rest[0] == 'b') {
        semitone += rest[0] == '#' ? 1 : -1;
        rest = rest.substr(1);
    }
    // The size is tested before the digit, as "C#" has nothing left here. "C10" is refused because
    // two characters remain.
    if (rest.size() != 1 || rest[0] < '0' || rest[0] > '8') return std::nullopt;
    const int octave = rest[0] - '0';
    // Counts semitones from A4, which is 9 above C4. C4 gives -9, about 261.6 hertz. A sharp or
    // flat may cross the octave: Cb4 gives -10, the same as B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Result<Sequence> readSequence(const Json& entry, const std::string& place, const Instruments& instruments,
                              ClipLayerReader& reader) {
    const JsonChecks& checks = reader.checks();
    TRY(checks.keys(entry, kSequenceKeys, place, "key"));
    const auto at = [&](const char* key) { return fmt::format("{}, \"{}\"", place, key); };
    for (const char* key : {"tempo", "bars", "voices"})
        if (!entry.contains(key))
            return checks.fail(place,
                               fmt::format("\"{}\" is missing; a sequence is {{\"tempo\": beats a minute, "
                                           "\"bars\": how many, \"voices\": [...]}}.",
                                           key));
    const double tempo = TRY(
        reader.number(entry["tempo"], at("tempo"), {20, 400, Range::Both, "from 20 to 400 beats a minute"}));
    // Four beats to the bar unless the file says otherwise; the 0 bars are replaced below, before
    // a voice uses the meter.
    Meter meter{60 / tempo, 4, 0};
    if (entry.contains("beatsPerBar"))
        meter.beatsPerBar = TRY(reader.count(entry["beatsPerBar"], at("beatsPerBar"), 1, kMostBeatsPerBar));
    meter.bars = TRY(reader.count(entry["bars"], at("bars"), 1, kMostBars));

    Sequence sequence;
    // 16 bars of 4 beats at 120 beats a minute last 64 * 60 / 120 = 32 seconds.
    sequence.length = meter.bars * meter.beatsPerBar * 60.0 / tempo;
    // Checked before the voices, so no notes are made for a tune that is too long. At 20 beats a
    // minute with 4 to the bar, 10 bars last exactly 120 seconds and pass, while 11 last 132 and
    // fail.
    if (sequence.length > kLongestClipSeconds)
        return checks.fail(place,
                           fmt::format("it lasts {:.1f} seconds, and a clip at most {}; give fewer bars "
                                       "or a faster tempo.",
                                       sequence.length, kLongestClipSeconds));
    const Json& voices = entry["voices"];
    if (!voices.is_array() || voices.empty())
        return checks.fail(at("voices"),
                           "list one or more voices, as [{\"instrument\": ..., \"bars\": [...]}].");
    int index = 0;
    // Each voice gets the same meter and fills all the bars, so the voices run side by side from
    // the start of the clip.
    for (const Json& voice : voices)
        sequence.voices.push_back(
            TRY(readVoice(voice, fmt::format("{}, voice {}", place, ++index), meter, instruments, reader)));
    return sequence;
}

}  // namespace orbivore::engine::content
