#include "engine/content/clip_catalogue.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/json_checks.h"

namespace orbivore::engine {

namespace {

using content::Json;
using content::JsonChecks;

const std::vector<std::string> kFileKeys{"clips"};
const std::vector<std::string> kClipKeys{"length", "layers", "peak"};
const std::vector<std::string> kLayerKeys{"wave",    "pitch",   "gain",    "attack",   "decay",
                                          "release", "vibrato", "lowPass", "highPass", "start",
                                          "length",  "every",   "until"};
const std::vector<std::string> kGlideKeys{"from", "to", "curve", "time"};
const std::vector<std::string> kVibratoKeys{"rate", "depth"};
const std::vector<std::string> kWaveNames{"sine", "triangle", "softSquare", "noise"};
const std::vector<std::string> kCurveNames{"linear", "exponential", "settle"};
constexpr GlideCurve kCurves[] = {GlideCurve::Linear, GlideCurve::Exponential, GlideCurve::Settle};

// Above what anyone hears; also keeps the tones below half the sample rate.
constexpr double kHighestPitch = 20000;
// Repeats closer than this would be a buzz of clicks, and a great many notes to make.
constexpr double kShortestRepeat = 0.001;

// The numbers a value may take; `says` words it for the message ("from 0 to 1").
struct Range {
    enum Ends { Both, AboveLow, BelowHigh };
    double low;
    double high;
    Ends included;
    const char* says;

    bool holds(double value) const {
        const bool fromLow = included == AboveLow ? value > low : value >= low;
        const bool toHigh = included == BelowHigh ? value < high : value <= high;
        return fromLow && toHigh;
    }
};

class CatalogueReader {
public:
    explicit CatalogueReader(const std::filesystem::path& file) : checks_(file) {}

    Result<std::vector<AudioClip>> read(const Json& json) {
        TRY(checks_.keys(json, kFileKeys, "", "section"));
        if (!json.contains("clips"))
            return checks_.fail("",
                                "\"clips\" is missing; list the clips as {\"clips\": {\"<name>\": {...}}}.");
        const Json& clips = json["clips"];
        TRY(checks_.object(clips, "\"clips\"", "an object of clip names to clips"));
        std::vector<AudioClip> catalogue;
        for (const auto& [name, entry] : clips.items()) {
            if (name.empty()) return checks_.fail("\"clips\"", "a clip's name is empty; name it.");
            catalogue.push_back(TRY(clip(name, entry)));
        }
        return catalogue;
    }

private:
    Result<AudioClip> clip(const std::string& name, const Json& entry) {
        const std::string place = fmt::format("clip \"{}\"", name);
        TRY(checks_.keys(entry, kClipKeys, place, "key"));
        AudioClip clip;
        clip.name = name;
        if (!entry.contains("length"))
            return checks_.fail(place, "\"length\" is missing; give the clip's length in seconds.");
        const double length =
            TRY(number(entry["length"], place + ", \"length\"",
                       {0, kLongestClipSeconds, Range::AboveLow, "more than 0 and at most 120 seconds"}));
        clip.length = static_cast<float>(length);
        if (entry.contains("peak"))
            clip.recipe.peak = TRY(number(entry["peak"], place + ", \"peak\"",
                                          {0, 1, Range::AboveLow, "more than 0 and at most 1"}));
        if (!entry.contains("layers") || !entry["layers"].is_array() || entry["layers"].empty())
            return checks_.fail(place,
                                "\"layers\" must list one or more layers, as [{\"wave\": \"sine\", "
                                "\"pitch\": 440}].");
        int index = 0;
        for (const Json& layer : entry["layers"])
            clip.recipe.layers.push_back(
                TRY(this->layer(layer, fmt::format("{}, layer {}", place, ++index), length)));
        return clip;
    }

    Result<ClipLayer> layer(const Json& entry, const std::string& place, double clipLength) {
        TRY(checks_.keys(entry, kLayerKeys, place, "key"));
        ClipLayer layer;
        const auto at = [&](const char* key) { return fmt::format("{}, \"{}\"", place, key); };
        const Range seconds{0, kLongestClipSeconds, Range::Both, "from 0 to 120 seconds"};
        if (!entry.contains("wave"))
            return checks_.fail(
                place, fmt::format("\"wave\" is missing; give one of: {}.", content::listed(kWaveNames)));
        Result<std::int64_t> wave = scene_files::readEnum(entry["wave"], kWaveNames);
        if (!wave) return checks_.fail(at("wave"), wave.error());
        constexpr Waveform kWaves[] = {Waveform::Sine, Waveform::Triangle, Waveform::SoftSquare,
                                       Waveform::Noise};
        layer.wave = kWaves[wave.value()];
        const bool noise = layer.wave == Waveform::Noise;
        if (noise && entry.contains("pitch"))
            return checks_.fail(at("pitch"), "noise has no pitch; leave it out.");
        if (!noise && !entry.contains("pitch"))
            return checks_.fail(place, "\"pitch\" is missing; give the tone's frequency in hertz.");
        if (!noise) layer.pitch = TRY(pitches(entry["pitch"], at("pitch")));
        if (entry.contains("gain"))
            layer.gain = TRY(number(entry["gain"], at("gain"), {0, 10, Range::Both, "from 0 to 10"}));
        if (entry.contains("attack")) layer.attack = TRY(number(entry["attack"], at("attack"), seconds));
        if (entry.contains("decay")) layer.decay = TRY(number(entry["decay"], at("decay"), seconds));
        if (entry.contains("release")) layer.release = TRY(number(entry["release"], at("release"), seconds));
        if (entry.contains("vibrato")) {
            const Json& vibrato = entry["vibrato"];
            TRY(checks_.keys(vibrato, kVibratoKeys, at("vibrato"), "key"));
            if (!vibrato.contains("rate") || !vibrato.contains("depth"))
                return checks_.fail(at("vibrato"),
                                    "give both \"rate\" (times a second) and \"depth\" (a share "
                                    "of the pitch).");
            layer.vibratoRate = TRY(number(vibrato["rate"], at("vibrato") + ", \"rate\"",
                                           {0, 1000, Range::Both, "from 0 to 1000"}));
            layer.vibratoDepth = TRY(
                number(vibrato["depth"], at("vibrato") + ", \"depth\"", {0, 1, Range::Both, "from 0 to 1"}));
        }
        if (entry.contains("lowPass"))
            layer.lowPass = TRY(
                glide(entry["lowPass"], at("lowPass"), {0, 1, Range::AboveLow, "more than 0 and at most 1"}));
        if (entry.contains("highPass")) {
            Result<bool> highPass = scene_files::readBool(entry["highPass"]);
            if (!highPass) return checks_.fail(at("highPass"), highPass.error() + ".");
            layer.highPass = highPass.value();
        }
        if (entry.contains("start"))
            layer.start =
                TRY(number(entry["start"], at("start"),
                           {0, clipLength, Range::BelowHigh, "from 0 to less than the clip's length"}));
        if (entry.contains("length")) layer.length = TRY(number(entry["length"], at("length"), seconds));
        if (entry.contains("every"))
            layer.every =
                TRY(number(entry["every"], at("every"),
                           {kShortestRepeat, kLongestClipSeconds, Range::Both, "from 0.001 to 120 seconds"}));
        if (entry.contains("until")) {
            layer.until = TRY(number(entry["until"], at("until"), seconds));
            if (layer.until <= layer.start || layer.until > clipLength)
                return checks_.fail(at("until"),
                                    "repeats end after the layer's start and no later than the "
                                    "clip's end.");
        }
        if (entry.contains("until") && !entry.contains("every"))
            return checks_.fail(at("until"), "only repeats end; give \"every\" too, or leave \"until\" out.");
        return layer;
    }

    // A frequency, a list of them taken in turn, or a glide between two.
    Result<std::vector<Glide>> pitches(const Json& value, const std::string& place) {
        const Range hertz{0, kHighestPitch, Range::AboveLow, "more than 0 and at most 20000 hertz"};
        if (!value.is_array()) return std::vector<Glide>{TRY(glide(value, place, hertz))};
        if (value.empty()) return checks_.fail(place, "the list is empty; give one or more frequencies.");
        std::vector<Glide> list;
        for (const Json& entry : value)
            list.push_back(Glide::constant(TRY(number(entry, place, hertz))));
        return list;
    }

    // A number, or {"from": a, "to": b, "curve": "linear" | "exponential" | "settle",
    // "time": seconds (for "settle")}.
    Result<Glide> glide(const Json& value, const std::string& place, const Range& range) {
        if (!value.is_object()) return Glide::constant(TRY(number(value, place, range)));
        TRY(checks_.keys(value, kGlideKeys, place, "key"));
        for (const char* key : {"from", "to", "curve"})
            if (!value.contains(key))
                return checks_.fail(place,
                                    fmt::format("\"{}\" is missing; a glide is {{\"from\": ..., \"to\": ..., "
                                                "\"curve\": \"linear\"}}.",
                                                key));
        Glide glide;
        glide.from = TRY(number(value["from"], place + ", \"from\"", range));
        glide.to = TRY(number(value["to"], place + ", \"to\"", range));
        Result<std::int64_t> curve = scene_files::readEnum(value["curve"], kCurveNames);
        if (!curve) return checks_.fail(place + ", \"curve\"", curve.error());
        glide.curve = kCurves[curve.value()];
        const bool settles = glide.curve == GlideCurve::Settle;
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

    Result<double> number(const Json& value, const std::string& place, const Range& range) {
        const double read = TRY(checks_.number(value, place));
        if (!range.holds(read))
            return checks_.fail(place,
                                fmt::format("{} is out of range; give a number {}.", read, range.says));
        return read;
    }

    JsonChecks checks_;
};

}  // namespace

Result<std::vector<AudioClip>> readClipCatalogue(const std::filesystem::path& file) {
    const Json json = TRY(content::readJson(file));
    return CatalogueReader(file).read(json);
}

}  // namespace orbivore::engine
