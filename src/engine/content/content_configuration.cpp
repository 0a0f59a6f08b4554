/*
 * Turns the configuration file into a ContentConfiguration, section by section.
 * readContentConfiguration parses the file and hands the JSON to a ConfigurationReader, whose read
 * checks the top-level names first and then runs one reading step for each section present. Errors
 * travel up through TRY, so the first problem ends the whole read and no half-filled configuration
 * gets out. Every step passes down a `place` text that grows with the nesting, so a message can
 * point at the exact entry.
 */
#include "engine/content/content_configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/house_ads_configuration.h"
#include "engine/content/json_checks.h"
#include "platform/input.h"

namespace orbivore::engine {

namespace {

using content::Json;
using content::JsonChecks;

const std::vector<std::string> kSections{"advertising", "houseAds", "gameServices", "input"};
// Serves as both the allowed and the required names: advertising() refuses other keys, then
// demands each of these. A name added here becomes mandatory in every file that has the section.
const std::vector<std::string> kAdvertisingNames{"applicationId", "bannerUnitId", "interstitialUnitId",
                                                 "rewardedVideoUnitId"};
const std::vector<std::string> kGameServicesSections{"leaderboards", "achievements"};
const std::vector<std::string> kInputSections{"buttons", "axes"};
// Both sides are required of an axis. input() sends "negative" to one list and anything else to
// the other, so a third entry here would overwrite the positive keys.
const std::vector<std::string> kAxisKeys{"negative", "positive"};

class ConfigurationReader {
public:
    // The path is only kept for the messages; the file has already been parsed by then.
    explicit ConfigurationReader(const std::filesystem::path& file) : checks_(file) {}

    Result<ContentConfiguration> read(const Json& json) {
        // Must come first: it also proves that `json` is an object, which the lookups below rely
        // on. An absent section keeps its default-built value.
        TRY(checks_.keys(json, kSections, "", "section"));
        ContentConfiguration configuration;
        if (json.contains("advertising"))
            configuration.online.advertising = TRY(advertising(json["advertising"]));
        if (json.contains("houseAds"))
            configuration.houseAds = TRY(content::readHouseAds(json["houseAds"], checks_));
        // Fills `online` in place instead of returning a value, because the advertising
        // identifiers read above live in the same struct and must stay.
        if (json.contains("gameServices")) TRY(gameServices(json["gameServices"], configuration.online));
        if (json.contains("input")) configuration.input = TRY(input(json["input"]));
        return configuration;
    }

private:
    Result<std::map<std::string, std::string>> advertising(const Json& section) {
        const std::string place = "\"advertising\"";
        TRY(checks_.keys(section, kAdvertisingNames, place, "identifier"));
        std::map<std::string, std::string> identifiers;
        for (const std::string& name : kAdvertisingNames) {
            // Indexing a const Json with a key it lacks is undefined in nlohmann::json, so the
            // test has to precede the lookup below.
            if (!section.contains(name))
                return checks_.fail(place, fmt::format("\"{}\" is missing; give the advertising platform's "
                                                       "identifier for it.",
                                                       name));
            identifiers[name] =
                TRY(checks_.identifier(section[name], fmt::format("{}, \"{}\"", place, name)));
        }
        return identifiers;
    }

    Result<void> gameServices(const Json& section, OnlineIdentifiers& online) {
        const std::string place = "\"gameServices\"";
        TRY(checks_.keys(section, kGameServicesSections, place, "section"));
        if (section.contains("leaderboards"))
            online.leaderboards = TRY(logicalNames(section["leaderboards"], place + ", \"leaderboards\""));
        if (section.contains("achievements"))
            online.achievements = TRY(logicalNames(section["achievements"], place + ", \"achievements\""));
        // Runs once both maps are read, since a clash can only be seen then. With "firstWin" in
        // both, the achievements entry is the one reported; if either section is absent its map is
        // empty and nothing clashes.
        for (const auto& [name, identifier] : online.achievements)
            if (online.leaderboards.count(name))
                return checks_.fail(
                    place + ", \"achievements\"",
                    fmt::format("\"{}\" is also a leaderboard; give the two different names.", name));
        return {};
    }

    // The game's logical names to the platform's identifiers.
    Result<std::map<std::string, std::string>> logicalNames(const Json& section, const std::string& place) {
        // Checks only that this is an object, not its keys: the names are the game's own, so there
        // is no list to hold them to.
        TRY(checks_.object(section, place, "an object of the game's names to the platform's identifiers"));
        std::map<std::string, std::string> identifiers;
        for (const auto& [name, value] : section.items()) {
            if (name.empty())
                return checks_.fail(place, "a name is empty; give each the name the game uses.");
            identifiers[name] = TRY(checks_.identifier(value, fmt::format("{}, \"{}\"", place, name)));
        }
        return identifiers;
    }

    Result<InputBindings> input(const Json& section) {
        const std::string place = "\"input\"";
        TRY(checks_.keys(section, kInputSections, place, "section"));
        InputBindings bindings;
        if (section.contains("buttons")) {
            const Json& buttons = section["buttons"];
            // Button names are free, as the logical names are, so only the shape is checked here
            // and each list is left to keyList.
            TRY(checks_.object(buttons, place + ", \"buttons\"",
                               "an object of button names to lists of key names"));
            for (const auto& [name, keys] : buttons.items()) {
                const std::string where = fmt::format("{}, button \"{}\"", place, name);
                if (name.empty())
                    return checks_.fail(place + ", \"buttons\"", "a button's name is empty; name it.");
                bindings.buttons[name] = TRY(keyList(keys, where));
            }
        }
        if (section.contains("axes")) {
            const Json& axes = section["axes"];
            TRY(checks_.object(axes, place + ", \"axes\"",
                               "an object of axis names to {\"negative\": [keys], \"positive\": [keys]}"));
            for (const auto& [name, axis] : axes.items()) {
                const std::string where = fmt::format("{}, axis \"{}\"", place, name);
                if (name.empty())
                    return checks_.fail(place + ", \"axes\"", "an axis's name is empty; name it.");
                // Refuses an axis that is not an object before `contains` and the lookups below
                // touch it.
                TRY(checks_.keys(axis, kAxisKeys, where, "side"));
                AxisBinding binding;
                // Goes through the sides in kAxisKeys order, so an axis with neither reports
                // "negative" first. The binding is stored only after both lists have been read.
                for (const std::string& side : kAxisKeys) {
                    if (!axis.contains(side))
                        return checks_.fail(where, fmt::format("\"{}\" is missing; list the keys that move "
                                                               "the axis that way.",
                                                               side));
                    (side == "negative" ? binding.negative : binding.positive) =
                        TRY(keyList(axis[side], fmt::format("{}, \"{}\"", where, side)));
                }
                bindings.axes[name] = std::move(binding);
            }
        }
        return bindings;
    }

    // A list of key display names ("Space", "LeftArrow", "W", "Mouse0", ...) as key codes.
    Result<std::vector<int>> keyList(const Json& value, const std::string& place) {
        // An empty list is refused too, so a button or an axis side that is present has at least
        // one key.
        if (!value.is_array() || value.empty())
            return checks_.fail(place,
                                fmt::format("expected a list of one or more key names (as [\"Space\"]), "
                                            "got {}.",
                                            content::describe(value)));
        // Codes keep the order of the list, and a key named twice gives its code twice.
        std::vector<int> codes;
        for (const Json& entry : value) {
            const std::string name = TRY(checks_.text(entry, place));
            const auto known = std::find(keyNames_.begin(), keyNames_.end(), name);
            if (known == keyNames_.end())
                return checks_.fail(place, fmt::format("\"{}\" is not a key name; keys are named as "
                                                       "\"Space\", \"A\", \"Alpha1\", \"LeftArrow\", \"F1\" "
                                                       "or \"Mouse0\".{}",
                                                       name, content::suggestion(name, keyNames_)));
            // keyNames_ holds one name per code in the order of keys::all(), so a position in one
            // is a position in the other: a name found at index 3 stands for keys::all()[3].
            codes.push_back(keys::all()[static_cast<std::size_t>(known - keyNames_.begin())]);
        }
        return codes;
    }

    // Must neither skip, sort nor merge names, as keyList turns a name's position back into its
    // code.
    static std::vector<std::string> allKeyNames() {
        std::vector<std::string> names;
        for (int code : keys::all())
            names.push_back(keys::name(code));
        return names;
    }

    JsonChecks checks_;
    // Built once per reader, then used both for the lookup and for suggesting near misses.
    const std::vector<std::string> keyNames_ = allKeyNames();
};

}  // namespace

Result<ContentConfiguration> readContentConfiguration(const std::filesystem::path& file) {
    // A file that cannot be parsed fails here, before any section is looked at.
    const Json json = TRY(content::readJson(file));
    return ConfigurationReader(file).read(json);
}

}  // namespace orbivore::engine
