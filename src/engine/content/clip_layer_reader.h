#pragma once
// What the clip catalogue's clips and instruments share: numbers within a range, glides, and
// a layer's sound. A clip's layer also says when it plays; an instrument's plays at its
// notes' times, and its tones may follow their pitch.

#include <filesystem>
#include <string>

#include "engine/content/clip_catalogue.h"
#include "engine/content/json_checks.h"
#include "platform/clip_recipe.h"

namespace orbivore::engine::content {

// Above what anyone hears; also keeps the tones below half the sample rate.
inline constexpr double kHighestPitch = 20000;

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

class ClipLayerReader {
public:
    explicit ClipLayerReader(const std::filesystem::path& file) : checks_(file) {}

    const JsonChecks& checks() const { return checks_; }

    // A clip's layer: its sound, and when in a clip `clipLength` seconds long it plays.
    Result<ClipLayer> clipLayer(const Json& entry, const std::string& place, double clipLength);
    // An instrument's layer: its sound only; a tone without a "pitch" plays its notes'
    // pitch times "ratio".
    Result<ClipLayer> instrumentLayer(const Json& entry, const std::string& place);

    Result<double> number(const Json& value, const std::string& place, const Range& range);
    // A whole number from `low` to `high`.
    Result<int> count(const Json& value, const std::string& place, int low, int high);

private:
    Result<ClipLayer> sound(const Json& entry, const std::string& place, bool inInstrument);
    Result<std::vector<Glide>> pitches(const Json& value, const std::string& place, bool listAllowed);
    Result<Glide> glide(const Json& value, const std::string& place, const Range& range);

    JsonChecks checks_;
};

}  // namespace orbivore::engine::content
