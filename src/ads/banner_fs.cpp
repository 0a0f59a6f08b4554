/*
 * Requests one banner at the start step and destroys it with the component; with ads off,
 * bannerView stays null, which destroyBanner accepts.
 */
#include "ads/banner_fs.h"

#include "ads/ad_identifiers.h"
#include "ads/ads_choice.h"
#include "ads/banner_request.h"
#include "platform/schema.h"

namespace orbivore {

void BannerFS::describe(Schema<BannerFS>&) {}

void BannerFS::onStart() {
    if (adsSwitchedOff(prefs())) return;
    ads().initialize(ads().identifier(adIdentifiers::Application));
    bannerView = requestBanner(ads());
}

void BannerFS::onDestroy() {
    destroyBanner(bannerView);
}

}  // namespace orbivore
