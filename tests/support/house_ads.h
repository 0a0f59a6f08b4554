#pragma once
// Tests of the advertising placements: house ads that answer quickly, and the steps a test
// takes with them.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/online/house_ads.h"

namespace orbivore::testing {

// House ads that answer every request half a second after it is made, filling at `fill`.
inline engine::HouseAdsSettings quickAds(double fill = 1, double failures = 0) {
    engine::HouseAdsSettings settings;
    settings.fillRate = fill;
    settings.failureRate = failures;
    settings.loadDelay = 0.5;
    settings.reward = {"coins", 100, {}};
    return settings;
}

// A content configuration with these house ads and the unit identifiers the game names.
inline engine::ContentConfiguration withAds(engine::HouseAdsSettings settings) {
    engine::ContentConfiguration content;
    content.houseAds = std::move(settings);
    content.online.advertising = {{"applicationId", "app"},
                                  {"bannerUnitId", "banner-unit"},
                                  {"interstitialUnitId", "interstitial-unit"},
                                  {"rewardedVideoUnitId", "video-unit"}};
    return content;
}

inline engine::HouseAds& houseAds(engine::Engine& engine) {
    return dynamic_cast<engine::HouseAds&>(engine.ads());
}

// Runs frames of 1/60 s until `seconds` of real time have passed.
inline void runSeconds(engine::Engine& engine, double seconds) {
    const double end = engine.clock().realTime() + seconds - 1e-9;
    while (engine.clock().realTime() < end)
        engine.runFrame(1.0f / 60);
}

// One frame with a click on the active object, or the ad button, of this name.
inline void clickNamed(engine::Engine& engine, std::string name) {
    engine::InputFrame input;
    input.clicks = {std::move(name)};
    engine.runFrame(1.0f / 60, input);
}

// The kinds of ad on screen, back to front.
inline std::vector<engine::AdOverlayKind> adsOnScreen(engine::Engine& engine) {
    std::vector<engine::AdOverlayKind> kinds;
    for (const engine::AdOverlay& overlay : engine.drawView().adOverlays())
        kinds.push_back(overlay.kind);
    return kinds;
}

}  // namespace orbivore::testing
