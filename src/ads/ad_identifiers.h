#pragma once
// The names the advertising platform answers identifiers to (Advertising::identifier); the
// values come from the content's configuration.

#include <string_view>

namespace orbivore::adIdentifiers {

inline constexpr std::string_view Application = "applicationId";
inline constexpr std::string_view BannerUnit = "bannerUnitId";
inline constexpr std::string_view InterstitialUnit = "interstitialUnitId";
inline constexpr std::string_view RewardedVideoUnit = "rewardedVideoUnitId";

}  // namespace orbivore::adIdentifiers
