#pragma once
// The player's choice to see no ads at all, kept in the preference store under "adsOff"
// (an integer: 1 when the player switched ads off; missing or 0 when ads show). Every
// placement asks before it requests or shows anything: with ads off there is no banner, no
// interstitial, and the end-of-round offer is never made.

#include <string_view>

#include "platform/prefs.h"

namespace orbivore {

inline constexpr std::string_view kAdsOffKey = "adsOff";

inline bool adsSwitchedOff(const PreferenceStore& prefs) {
    return prefs.getInt(kAdsOffKey, 0) != 0;
}

}  // namespace orbivore
