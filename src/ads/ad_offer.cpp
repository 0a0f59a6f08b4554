#include "ads/ad_offer.h"

#include "ads/ads_choice.h"
#include "arena/catalogue.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void AdOffer::describe(Schema<AdOffer>& schema) {
    schema.field("InterTabAds", &AdOffer::InterTabAds)
        .field("offerSignals", &AdOffer::offerSignals)
        .handler("NoThanks", &AdOffer::NoThanks);
}

void AdOffer::onLateFrame() {
    if (!offered_ && scene().exists(tags::TimesUp)) {
        offered_ = true;
        // An offer of nothing is no offer: without ads, or without a video to show, the
        // end-of-round menu comes at once.
        if (!adsSwitchedOff(prefs()) && ads().rewardedVideo().isLoaded()) InterTabAds.setActive(true);
    }
    offerSignals.setActive(InterTabAds.isActive() || ads().rewardedVideo().onScreen());
}

void AdOffer::NoThanks() {
    InterTabAds.setActive(false);
    offerSignals.setActive(ads().rewardedVideo().onScreen());
}

}  // namespace orbivore
