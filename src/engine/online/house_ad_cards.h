#pragma once
// The house ads' cards: how long each stays up and where its parts lie on the screen, in
// pixels (origin bottom-left). Functions of the card, the screen and the seconds the ad has
// been up, so the drawing, the pointer and the tests all see the same layout.

#include <string_view>

#include "engine/online/ad_overlay.h"
#include "engine/online/house_ads_settings.h"
#include "platform/ads.h"

namespace orbivore::engine {

inline constexpr double kBannerTurnSeconds = 30;               // each banner card, then the next
inline constexpr double kInterstitialCloseAfter = 3;           // the close button waits this long
inline constexpr double kVideoSeconds = 5;                     // the rewarded video's length
inline constexpr std::string_view kAdCloseButton = "AdClose";  // on the full-screen cards

// A strip of the banner's size at the top (or bottom) of the screen, centred.
AdOverlay bannerCard(const HouseAdCard& card, BannerSize size, BannerPosition position, Vec2 screen);
// A full-screen card; its close button is usable from kInterstitialCloseAfter on.
AdOverlay interstitialCard(const HouseAdCard& card, Vec2 screen, double secondsShown);
// A full-screen card with the video playing in its upper part, a countdown and a progress
// bar; the close button is always usable, and before the end it forfeits the reward.
AdOverlay videoCard(const HouseAdCard& card, Vec2 screen, double secondsPlayed);

}  // namespace orbivore::engine
