/*
 * Enters the advertising components into the registry, each under a string equal to its class
 * name.
 */
#include "ads/register_ads.h"

#include "ads/ad_offer.h"
#include "ads/ads_scripts.h"
#include "ads/ads_toggle.h"
#include "ads/banner_fs.h"
#include "ads/banner_pause.h"
#include "ads/internewtest.h"
#include "ads/reward_based_vdo.h"
#include "ads/reward_pts.h"
#include "platform/schema.h"

namespace orbivore {

void registerAdsComponents(ComponentRegistry& registry) {
    // Scene files find a component by this string, so changing one, even its odd capitals, breaks
    // the scenes that use it.
    registry.add<BannerFS>("BannerFS");
    registry.add<BannerPause>("BannerPause");
    registry.add<internewtest>("internewtest");
    registry.add<AdsScripts>("AdsScripts");
    registry.add<RewardPts>("RewardPts");
    registry.add<rewardBasedVdo>("rewardBasedVdo");
    registry.add<AdOffer>("AdOffer");
    registry.add<AdsToggle>("AdsToggle");
}

}  // namespace orbivore
