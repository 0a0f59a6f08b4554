/*
 * Reads the house ads section into HouseAdsSettings. readHouseAds refuses unknown keys, then reads
 * each key that is there, leaving the struct's default for one that is not. Single values go
 * through share or a range test, and cards go through card, alone for the video or by way of cards
 * for a list. The caller lends its JsonChecks, so errors name the same file as the rest of the
 * configuration.
 */
#include "engine/content/house_ads_configuration.h"

#include <string>
#include <vector>

#include <fmt/format.h>

namespace orbivore::engine::content {

namespace {

const std::vector<std::string> kKeys{"fillRate", "failureRate",   "loadDelay",
                                     "banners",  "interstitials", "video"};
const std::vector<std::string> kCardKeys{"title", "text", "color"};
// In seconds, and itself allowed: a delay of 60 passes, 60.5 fails.
constexpr double kLongestDelay = 60;

// Both ends are allowed, so 0 and 1 pass while 1.5 fails with the value in the message.
Result<double> share(const Json& value, const std::string& place, const JsonChecks& checks) {
    const double read = TRY(checks.number(value, place));
    if (read < 0 || read > 1)
        return checks.fail(place, fmt::format("expected a share from 0 to 1, got {}.", read));
    return read;
}

// Only the title is required; a card without "text" or "color" keeps the defaults of HouseAdCard.
Result<HouseAdCard> card(const Json& value, const std::string& place, const JsonChecks& checks) {
    TRY(checks.keys(value, kCardKeys, place, "key"));
    HouseAdCard read;
    if (!value.contains("title"))
        return checks.fail(place, "\"title\" is missing; give the card the words it leads with.");
    read.title = TRY(checks.text(value["title"], place + ", \"title\""));
    if (value.contains("text")) read.text = TRY(checks.text(value["text"], place + ", \"text\""));
    if (value.contains("color")) {
        Result<Color> color = scene_files::readColor(value["color"]);
        // Not a TRY: the colour reader's error knows neither the file nor the entry, so it is
        // wrapped by `fail` first.
        if (!color) return checks.fail(place + ", \"color\"", color.error() + ".");
        read.color = color.value();
    }
    return read;
}

Result<std::vector<HouseAdCard>> cards(const Json& value, const std::string& place,
                                       const JsonChecks& checks) {
    // An empty list is valid and gives no cards.
    if (!value.is_array())
        return checks.fail(place, fmt::format("expected a list of cards, got {}.", describe(value)));
    std::vector<HouseAdCard> read;
    // Messages count cards from 1, so a problem in value[2] is reported as "card 3". The first bad
    // card fails the whole list.
    for (std::size_t i = 0; i < value.size(); ++i)
        read.push_back(TRY(card(value[i], fmt::format("{}, card {}", place, i + 1), checks)));
    return read;
}

}  // namespace

Result<HouseAdsSettings> readHouseAds(const Json& section, const JsonChecks& checks) {
    const std::string place = "\"houseAds\"";
    TRY(checks.keys(section, kKeys, place, "key"));
    HouseAdsSettings settings;
    if (section.contains("fillRate"))
        settings.fillRate = TRY(share(section["fillRate"], place + ", \"fillRate\"", checks));
    if (section.contains("failureRate"))
        settings.failureRate = TRY(share(section["failureRate"], place + ", \"failureRate\"", checks));
    if (section.contains("loadDelay")) {
        const std::string where = place + ", \"loadDelay\"";
        settings.loadDelay = TRY(checks.number(section["loadDelay"], where));
        // The value is already in `settings` when it is tested, which does no harm: on failure the
        // local struct is dropped and only the error returns.
        if (settings.loadDelay < 0 || settings.loadDelay > kLongestDelay)
            return checks.fail(where, fmt::format("expected seconds from 0 to {}, got {}.", kLongestDelay,
                                                  settings.loadDelay));
    }
    if (section.contains("banners"))
        settings.banners = TRY(cards(section["banners"], place + ", \"banners\"", checks));
    if (section.contains("interstitials"))
        settings.interstitials = TRY(cards(section["interstitials"], place + ", \"interstitials\"", checks));
    if (section.contains("video"))
        settings.video = TRY(card(section["video"], place + ", \"video\"", checks));
    return settings;
}

}  // namespace orbivore::engine::content
