#pragma once
// --ads: how the house ads behave in this run, over what content/config.json says. A list of
// settings separated by commas, or "no-fill":
//
//   --ads no-fill                  no request is ever answered with an ad
//   --ads fill=0.5,delay=3         half the requests fill, each answered 3 s after it is made
//   --ads failures=0.2             a fifth of the requests fail with a (simulated) error
//   --ads viewer=close             nobody at the screen closes each ad as soon as it can
//
// viewer=watch watches the video to its end, close closes it early, nobody leaves the ads
// to the pointer and the input script. Without it the autoplayer watches, and otherwise
// nobody does.

#include <optional>
#include <string>
#include <string_view>

#include "engine/online/house_ads_settings.h"

namespace orbivore::app {

struct AdOptions {
    std::optional<double> fillRate;
    std::optional<double> failureRate;
    std::optional<double> loadDelay;
    std::optional<engine::AdViewer> viewer;
};

// The settings of an --ads value, or a message saying what is wrong with it.
struct ParsedAdOptions {
    AdOptions options;
    std::optional<std::string> problem;
};
ParsedAdOptions parseAdOptions(std::string_view text);

// The content's settings with the command line's over them; the autoplayer watches the
// videos to their end unless the command line says otherwise.
engine::HouseAdsSettings adSettings(engine::HouseAdsSettings content, const AdOptions& options,
                                    bool autoplay);

}  // namespace orbivore::app
