#pragma once
// How the house ads behave: how often a request fills, how long it takes, how often it
// fails, what the cards say, and who plays the viewer when nobody watches. The content
// configures it ("houseAds" in content/config.json) and the command line can override it
// (--ads), so a run can ask for "no fill" and see the game carry on.

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/math.h"

namespace orbivore::engine {

// One card of the house ads: what it advertises, in the game's own words.
struct HouseAdCard {
    std::string title = "Advertisement";
    std::string text;
    Color color{0.16f, 0.44f, 0.86f, 1};  // the card's accent
};

// Who closes the ads when no player is at the screen (a headless run, the autoplayer).
enum class AdViewer {
    Nobody,      // only the pointer and the input script's clicks close them
    WatchToEnd,  // closes each ad once it can: the video after its end, so it pays
    CloseEarly,  // closes each ad once it can: the video one second in, so it does not pay
};

struct HouseAdsSettings {
    double fillRate = 1;     // the share of requests that an ad answers (0: no fill at all)
    double failureRate = 0;  // the share of requests that fail with an error instead
    double loadDelay = 1.5;  // seconds from a request to its answer
    AdViewer viewer = AdViewer::Nobody;

    std::vector<HouseAdCard> banners;        // shown in turn, each for 30 s; none: one plain card
    std::vector<HouseAdCard> interstitials;  // shown in turn; none: one plain card
    HouseAdCard video;
    Reward reward{"reward", 1, {}};  // what watching the video to its end earns
};

}  // namespace orbivore::engine
