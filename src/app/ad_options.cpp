/*
 * Turns the text of --ads into a sparse set of overrides and lays them over the content's
 * settings. parseAdOptions cuts the text at commas and reads the settings from left to right, so a
 * later one replaces an earlier one of the same kind, and it stops at the first it cannot accept.
 * Fields that no setting names stay empty, and adSettings keeps the content's value for those.
 */
#include "app/ad_options.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace orbivore::app {

namespace {

constexpr double kLongestDelay = 60;

// Gives at least one part: an empty text yields one empty part, and "fill=1," yields "fill=1" and
// an empty one. Empty parts are kept so that parseAdOptions refuses a stray comma. The parts point
// into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be the number: "3s" stops at the s and gives nothing, as do an empty text
// and a leading space.
std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ParsedAdOptions parseAdOptions(std::string_view text) {
    ParsedAdOptions parsed;
    auto fail = [&](std::string problem) {
        parsed.problem = std::move(problem);
        return parsed;
    };
    for (std::string_view setting : split(text, ',')) {
        if (setting == "no-fill") {
            parsed.options.fillRate = 0;
            continue;
        }
        // Without an equals sign the whole setting is the key and the value is empty, so a bare
        // "fill" is told that it needs a share.
        const std::size_t equals = setting.find('=');
        const std::string_view key = setting.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : setting.substr(equals + 1);
        if (key == "viewer") {
            if (value == "watch")
                parsed.options.viewer = engine::AdViewer::WatchToEnd;
            else if (value == "close")
                parsed.options.viewer = engine::AdViewer::CloseEarly;
            else if (value == "nobody")
                parsed.options.viewer = engine::AdViewer::Nobody;
            else
                return fail(fmt::format("--ads viewer is watch, close or nobody (got \"{}\")", value));
            continue;
        }
        const std::optional<double> read = number(value);
        if (key == "fill" || key == "failures") {
            if (!read || *read < 0 || *read > 1)
                return fail(fmt::format("--ads {} needs a share from 0 to 1 (got \"{}\")", key, value));
            (key == "fill" ? parsed.options.fillRate : parsed.options.failureRate) = *read;
        } else if (key == "delay") {
            if (!read || *read < 0 || *read > kLongestDelay)
                return fail(
                    fmt::format("--ads delay needs seconds from 0 to {} (got \"{}\")", kLongestDelay, value));
            parsed.options.loadDelay = *read;
        } else {
            return fail(
                fmt::format("--ads takes no-fill, fill=R, failures=R, delay=S and viewer=watch|close|nobody, "
                            "separated by commas (got \"{}\")",
                            setting));
        }
    }
    return parsed;
}

engine::HouseAdsSettings adSettings(engine::HouseAdsSettings content, const AdOptions& options,
                                    bool autoplay) {
    // These tests ask whether a value is present, not whether it is nonzero: no-fill stores 0,
    // which still replaces a content rate of 0.8.
    if (options.fillRate) content.fillRate = *options.fillRate;
    if (options.failureRate) content.failureRate = *options.failureRate;
    if (options.loadDelay) content.loadDelay = *options.loadDelay;
    if (autoplay) content.viewer = engine::AdViewer::WatchToEnd;
    if (options.viewer) content.viewer = *options.viewer;
    return content;
}

}  // namespace orbivore::app
