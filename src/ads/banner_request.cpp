/*
 * Builds and loads a banner for the caller to hold, and takes it down through the caller's own
 * pointer.
 */
#include "ads/banner_request.h"

#include "ads/ad_identifiers.h"

namespace orbivore {

std::shared_ptr<Banner> requestBanner(Advertising& ads) {
    std::shared_ptr<Banner> banner = ads.createBanner(ads.identifier(adIdentifiers::BannerUnit),
                                                      BannerSize::standard(), BannerPosition::Top);
    banner->load(AdRequest{});
    return banner;
}

void destroyBanner(std::shared_ptr<Banner>& banner) {
    if (banner) banner->destroy();
    // Clearing the caller's pointer makes a repeated call harmless.
    banner.reset();
}

}  // namespace orbivore
