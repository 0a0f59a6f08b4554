/*
 * Reads one layer of a clip or an instrument from JSON, checking each value against a range as it
 * goes. Both public layer readers check the keys allowed for their kind, call sound() for what the
 * two share, and then add their own part: timing for a clip's layer, the pitch ratio for an
 * instrument's. Pitch and low-pass values go through glide(), which also takes a plain number, and
 * numbers end up in number(), where the range is applied. The first problem is returned as a
 * failure that names the place passed down by the caller.
 */
#include "engine/content/clip_layer_reader.h"

#include <vector>

#include <fmt/format.h>

namespace orbivore::engine::content {

namespace {

const std::vector<std::string> kClipLayerKeys{"wave",    "pitch",   "gain",    "attack",   "decay",
                                              "release", "vibrato", "lowPass", "highPass", "start",
                                              "length",  "every",   "until"};
const std::vector<std::string> kInstrumentLayerKeys{"wave",  "pitch",   "ratio",   "gain",    "attack",
                                                    "decay", "release", "vibrato", "lowPass", "highPass"};
const std::vector<std::string> kGlideKeys{"from", "to", "curve", "time"};
const std::vector<std::string> kVibratoKeys{"rate", "depth"};
const std::vector<std::string> kWaveNames{"sine", "triangle", "softSquare", "noise"};
const std::vector<std::string> kCurveNames{"linear", "exponential", "settle"};
// In the same order as kCurveNames: glide() uses the index of the name it read to pick the curve
// here, so a new curve goes at the same position in both.
constexpr GlideCurve kCurves[] = {GlideCurve::Linear, GlideCurve::Exponential, GlideCurve::Settle};
// Paired by position with kWaveNames, as sound() indexes this with what readEnum returns for the
// name. Reordering one list alone would give layers the wrong wave.
constexpr Waveform kWaves[] = {Waveform::Sine, Waveform::Triangle, Waveform::SoftSquare, Waveform::Noise};

// Repeats closer than this would be a buzz of clicks, and a great many notes to make.
constexpr double kShortestRepeat = 0.001;

const Range kSeconds{0, kLongestClipSeconds, Range::Both, "from 0 to 120 seconds"};

}  // namespace

// "start" is read before "until", since the end of the repeats is compared with it. A start equal
// to the clip's length is refused, because the layer would begin when the clip is over.
Result<ClipLayer> ClipLayerReader::clipLayer(const Json& entry, const std::string& place, double clipLength) {
    TRY(checks_.keys(entry, kClipLayerKeys, place, "key"));
    ClipLayer layer = TRY(sound(entry, place, false));
    const auto at = [&](const char* key) { return fmt::format("{}, \"{}\"", place, key); };
    if (entry.contains("start"))
        layer.start = TRY(number(entry["start"], at("start"),
                                 {0, clipLength, Range::BelowHigh, "from 0 to less than the clip's length"}));
    // Held only to 0 to 120 seconds, not to the clip's own length.
    if (entry.contains("length")) layer.length = TRY(number(entry["length"], at("length"), kSeconds));
    if (entry.contains("every"))
        layer.every =
            TRY(number(entry["every"], at("every"),
                       {kShortestRepeat, kLongestClipSeconds, Range::Both, "from 0.001 to 120 seconds"}));
    if (entry.contains("until")) {
        layer.until = TRY(number(entry["until"], at("until"), kSeconds));
        // In a 2 second clip with a start of 0.5, an "until" of 0.5 fails, 2 passes and 2.1 fails.
        if (layer.until <= layer.start || layer.until > clipLength)
            return checks_.fail(at("until"),
                                "repeats end after the layer's start and no later than the clip's end.");
    }
    if (entry.contains("until") && !entry.contains("every"))
        return checks_.fail(at("until"), "only repeats end; give \"every\" too, or leave \"until\" out.");
    return layer;
}

// A layer that comes back with an empty pitch and a wave other than noise is one that follows its
// notes; the sequence reader's playsOf relies on this.
Result<ClipLayer> ClipLayerReader::instrumentLayer(const Json& entry, const std::string& place) {
    TRY(checks_.keys(entry, kInstrumentLayerKeys, place, "key"));
    ClipLayer layer = TRY(sound(entry, place, true));
    if (entry.contains("ratio")) {
        const std::string at = place + ", \"ratio\"";
        if (layer.wave == Waveform::Noise) return checks_.fail(at, "noise has no pitch; leave it out.");
        // An empty pitch means that none was given, so "ratio" has a note to multiply. With a
        // pitch of its own the layer ignores the note, and the ratio would have no effect.
        if (!layer.pitch.empty())
            return checks_.fail(at,
                                "a tone with a pitch of its own plays no note's; give \"pitch\" or "
                                "\"ratio\", not both.");
        // From three octaves below the note to four above it: for A4 at 440 hertz, 55 to 7040.
        // Whether the product is still within kHighestPitch depends on the note, so that is
        // checked when the sequence is read.
        layer.pitchRatio =
            TRY(number(entry["ratio"], at, {0.125, 16, Range::Both, "from 0.125 to 16 times the note"}));
    }
    return layer;
}

// The keys a layer of either kind has: what it sounds like.
Result<ClipLayer> ClipLayerReader::sound(const Json& entry, const std::string& place, bool inInstrument) {
    ClipLayer layer;
    const auto at = [&](const char* key) { return fmt::format("{}, \"{}\"", place, key); };
    if (!entry.contains("wave"))
        return checks_.fail(
            place, fmt::format("\"wave\" is missing; give one of: {}.", content::listed(kWaveNames)));
    // The result is kept rather than passed through TRY, so that its error can be given the place
    // before it is returned.
    Result<std::int64_t> wave = scene_files::readEnum(entry["wave"], kWaveNames);
    if (!wave) return checks_.fail(at("wave"), wave.error());
    layer.wave = kWaves[wave.value()];
    const bool noise = layer.wave == Waveform::Noise;
    if (noise && entry.contains("pitch"))
        return checks_.fail(at("pitch"), "noise has no pitch; leave it out.");
    // A tone in an instrument may go without a pitch, as its notes supply one. A clip's layer has
    // no notes, so its tone must say.
    if (!noise && !inInstrument && !entry.contains("pitch"))
        return checks_.fail(place, "\"pitch\" is missing; give the tone's frequency in hertz.");
    // Lists of pitches are allowed for a clip's layers only, hence the negated flag.
    if (entry.contains("pitch")) layer.pitch = TRY(pitches(entry["pitch"], at("pitch"), !inInstrument));
    if (entry.contains("gain"))
        layer.gain = TRY(number(entry["gain"], at("gain"), {0, 10, Range::Both, "from 0 to 10"}));
    if (entry.contains("attack")) layer.attack = TRY(number(entry["attack"], at("attack"), kSeconds));
    if (entry.contains("decay")) layer.decay = TRY(number(entry["decay"], at("decay"), kSeconds));
    if (entry.contains("release")) layer.release = TRY(number(entry["release"], at("release"), kSeconds));
    if (entry.contains("vibrato")) {
        const Json& vibrato = entry["vibrato"];
        TRY(checks_.keys(vibrato, kVibratoKeys, at("vibrato"), "key"));
        // Rate and depth are required together, as either alone describes no vibrato.
        if (!vibrato.contains("rate") || !vibrato.contains("depth"))
            return checks_.fail(at("vibrato"),
                                "give both \"rate\" (times a second) and \"depth\" (a share of the pitch).");
        layer.vibratoRate = TRY(
            number(vibrato["rate"], at("vibrato") + ", \"rate\"", {0, 1000, Range::Both, "from 0 to 1000"}));
        layer.vibratoDepth =
            TRY(number(vibrato["depth"], at("vibrato") + ", \"depth\"", {0, 1, Range::Both, "from 0 to 1"}));
    }
    if (entry.contains("lowPass"))
        layer.lowPass =
            TRY(glide(entry["lowPass"], at("lowPass"), {0, 1, Range::AboveLow, "more than 0 and at most 1"}));
    if (entry.contains("highPass")) {
        Result<bool> highPass = scene_files::readBool(entry["highPass"]);
        if (!highPass) return checks_.fail(at("highPass"), highPass.error() + ".");
        layer.highPass = highPass.value();
    }
    return layer;
}

// A frequency, a list of them taken in turn (a clip's layers only), or a glide between two.
Result<std::vector<Glide>> ClipLayerReader::pitches(const Json& value, const std::string& place,
                                                    bool listAllowed) {
    const Range hertz{0, kHighestPitch, Range::AboveLow, "more than 0 and at most 20000 hertz"};
    // A number or a glide object becomes a list of one.
    if (!value.is_array()) return std::vector<Glide>{TRY(glide(value, place, hertz))};
    if (!listAllowed)
        return checks_.fail(place,
                            "an instrument plays one pitch a note; give a number or a glide, not a list.");
    if (value.empty()) return checks_.fail(place, "the list is empty; give one or more frequencies.");
    std::vector<Glide> list;
    // Entries go through number() and not glide(), so a list holds plain frequencies: [440, 660]
    // becomes two constant glides.
    for (const Json& entry : value)
        list.push_back(Glide::constant(TRY(number(entry, place, hertz))));
    return list;
}

// A number, or {"from": a, "to": b, "curve": "linear" | "exponential" | "settle",
// "time": seconds (for "settle")}.
Result<Glide> ClipLayerReader::glide(const Json& value, const std::string& place, const Range& range) {
    // A plain number is the common case and becomes a glide that stays put, so callers deal with
    // one type.
    if (!value.is_object()) return Glide::constant(TRY(number(value, place, range)));
    TRY(checks_.keys(value, kGlideKeys, place, "key"));
    for (const char* key : {"from", "to", "curve"})
        if (!value.contains(key))
            return checks_.fail(
                place, fmt::format("\"{}\" is missing; a glide is {{\"from\": ..., \"to\": ..., \"curve\": "
                                   "\"linear\"}}.",
                                   key));
    Glide glide;
    // Both ends must lie in the caller's range. The two ranges passed in, for pitch and for
    // low-pass, leave out 0.
    glide.from = TRY(number(value["from"], place + ", \"from\"", range));
    glide.to = TRY(number(value["to"], place + ", \"to\"", range));
    Result<std::int64_t> curve = scene_files::readEnum(value["curve"], kCurveNames);
    if (!curve) return checks_.fail(place + ", \"curve\"", curve.error());
    glide.curve = kCurves[curve.value()];
    const bool settles = glide.curve == GlideCurve::Settle;
    // "time" and the settling curve go together: the curve needs it, and the other two refuse it,
    // so a stray value is reported instead of being ignored.
    if (settles && !value.contains("time"))
        return checks_.fail(place,
                            "\"time\" is missing; a settling glide needs its time constant in seconds.");
    if (!settles && value.contains("time"))
        return checks_.fail(place + ", \"time\"", "only a settling glide has a time; leave it out.");
    if (settles)
        glide.time =
            TRY(number(value["time"], place + ", \"time\"",
                       {0, kLongestClipSeconds, Range::AboveLow, "more than 0 and at most 120 seconds"}));
    return glide;
}

// The range's wording completes the message, so it must read well after "give a number": a peak of
// 1.5 gives "1.5 is out of range; give a number more than 0 and at most 1."
Result<double> ClipLayerReader::number(const Json& value, const std::string& place, const Range& range) {
    const double read = TRY(checks_.number(value, place));
    if (!range.holds(read))
        return checks_.fail(place, fmt::format("{} is out of range; give a number {}.", read, range.says));
    return read;
}

// Both bounds are ints, so a value between them fits the cast back from 64 bits.
Result<int> ClipLayerReader::count(const Json& value, const std::string& place, int low, int high) {
    Result<std::int64_t> read = scene_files::readInt(value, NumberRange{low, high});
    if (!read) return checks_.fail(place, read.error() + ".");
    return static_cast<int>(read.value());
}

}  // namespace orbivore::engine::content
