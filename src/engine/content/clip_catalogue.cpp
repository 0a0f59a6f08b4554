/*
 * Turns the clip catalogue's JSON into AudioClip values, each with a name, a length and a recipe
 * of layers, voices or both. The entry function parses the file and hands the result to a reader
 * object that lives for that one read. Instruments are read before clips and kept in the reader,
 * because a clip's sequence looks its instruments up by name while it is being read. TRY passes
 * the first failure straight up, so the caller gets the whole catalogue or one message, never part
 * of a list.
 */
#include "engine/content/clip_catalogue.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/clip_layer_reader.h"
#include "engine/content/clip_sequence_reader.h"

namespace orbivore::engine {

namespace {

using content::ClipLayerReader;
using content::Json;
using content::Range;

const std::vector<std::string> kFileKeys{"instruments", "clips"};
const std::vector<std::string> kClipKeys{"length", "layers", "peak", "sequence"};
const std::vector<std::string> kInstrumentKeys{"layers"};

class CatalogueReader {
public:
    explicit CatalogueReader(const std::filesystem::path& file) : layers_(file) {}

    // "instruments" may be left out, and then instruments_ stays empty and a sequence finds no
    // name in it. "clips" is required. The list comes out in the order items() gives the names.
    Result<std::vector<AudioClip>> read(const Json& json) {
        const content::JsonChecks& checks = layers_.checks();
        TRY(checks.keys(json, kFileKeys, "", "section"));
        if (json.contains("instruments")) TRY(instruments(json["instruments"]));
        if (!json.contains("clips"))
            return checks.fail("",
                               "\"clips\" is missing; list the clips as {\"clips\": {\"<name>\": {...}}}.");
        const Json& clips = json["clips"];
        TRY(checks.object(clips, "\"clips\"", "an object of clip names to clips"));
        std::vector<AudioClip> catalogue;
        for (const auto& [name, entry] : clips.items()) {
            if (name.empty()) return checks.fail("\"clips\"", "a clip's name is empty; name it.");
            catalogue.push_back(TRY(clip(name, entry)));
        }
        return catalogue;
    }

private:
    // Fills instruments_, which clip() later passes to readSequence, so this must have run before
    // the first clip is read.
    Result<void> instruments(const Json& section) {
        const content::JsonChecks& checks = layers_.checks();
        TRY(checks.object(section, "\"instruments\"", "an object of instrument names to instruments"));
        for (const auto& [name, entry] : section.items()) {
            if (name.empty())
                return checks.fail("\"instruments\"", "an instrument's name is empty; name it.");
            const std::string place = fmt::format("instrument \"{}\"", name);
            TRY(checks.keys(entry, kInstrumentKeys, place, "key"));
            if (!entry.contains("layers") || !entry["layers"].is_array() || entry["layers"].empty())
                return checks.fail(place,
                                   "\"layers\" must list one or more layers, as [{\"wave\": \"triangle\"}] "
                                   "for a tone that plays each note's pitch.");
            std::vector<ClipLayer>& layers = instruments_[name];
            // Raised before it is formatted, so messages count layers from 1: the second layer of
            // "bass" is reported as instrument "bass", layer 2.
            int index = 0;
            for (const Json& layer : entry["layers"])
                layers.push_back(
                    TRY(layers_.instrumentLayer(layer, fmt::format("{}, layer {}", place, ++index))));
        }
        return {};
    }

    // Settles the length first, from the sequence or from "length", because clipLayer checks a
    // layer's "start" and "until" against it.
    Result<AudioClip> clip(const std::string& name, const Json& entry) {
        const content::JsonChecks& checks = layers_.checks();
        const std::string place = fmt::format("clip \"{}\"", name);
        TRY(checks.keys(entry, kClipKeys, place, "key"));
        AudioClip clip;
        clip.name = name;
        double length = 0;
        if (entry.contains("sequence")) {
            if (entry.contains("length"))
                return checks.fail(place + ", \"length\"",
                                   "a tune lasts its bars at its tempo; leave \"length\" out.");
            content::Sequence sequence = TRY(
                content::readSequence(entry["sequence"], place + ", \"sequence\"", instruments_, layers_));
            // The length follows from the tune: 8 bars of 4 beats at 120 beats a minute make 16
            // seconds.
            length = sequence.length;
            clip.recipe.voices = std::move(sequence.voices);
        } else {
            if (!entry.contains("length"))
                return checks.fail(place,
                                   "\"length\" is missing; give the clip's length in seconds (or a "
                                   "\"sequence\", which lasts its bars).");
            length = TRY(layers_.number(
                entry["length"], place + ", \"length\"",
                {0, kLongestClipSeconds, Range::AboveLow, "more than 0 and at most 120 seconds"}));
        }
        // Only the stored length is narrowed to float; the layers below are still checked against
        // the double.
        clip.length = static_cast<float>(length);
        if (entry.contains("peak"))
            clip.recipe.peak = TRY(layers_.number(entry["peak"], place + ", \"peak\"",
                                                  {0, 1, Range::AboveLow, "more than 0 and at most 1"}));
        // A clip without a sequence must have layers. One with a sequence may add layers that
        // sound along with the tune, but a "layers" key that is there must still hold a list with
        // something in it. The key is looked for before it is indexed.
        const bool needsLayers = !entry.contains("sequence");
        if ((needsLayers || entry.contains("layers")) &&
            (!entry.contains("layers") || !entry["layers"].is_array() || entry["layers"].empty()))
            return checks.fail(place,
                               "\"layers\" must list one or more layers, as [{\"wave\": \"sine\", "
                               "\"pitch\": 440}].");
        if (entry.contains("layers")) {
            int index = 0;
            for (const Json& layer : entry["layers"])
                clip.recipe.layers.push_back(
                    TRY(layers_.clipLayer(layer, fmt::format("{}, layer {}", place, ++index), length)));
        }
        return clip;
    }

    ClipLayerReader layers_;
    content::Instruments instruments_;
};

}  // namespace

Result<std::vector<AudioClip>> readClipCatalogue(const std::filesystem::path& file) {
    const Json json = TRY(content::readJson(file));
    // The reader is a temporary, and the clips are returned by value, so nothing in the result
    // points back into it.
    return CatalogueReader(file).read(json);
}

}  // namespace orbivore::engine
