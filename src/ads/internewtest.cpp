/*
 * Settles the two identifiers, then creates and loads one interstitial at the start step, which
 * ShowInterAd later shows.
 */
#include "ads/internewtest.h"

#include "ads/ad_identifiers.h"
#include "ads/ads_choice.h"
#include "platform/schema.h"

namespace orbivore {

void internewtest::describe(Schema<internewtest>& schema) {
    schema.field("InterTabAds", &internewtest::InterTabAds)
        .field("App_ID", &internewtest::App_ID)
        .field("Interstitial_AD_ID", &internewtest::Interstitial_AD_ID)
        .handler("ShowInterAd", &internewtest::ShowInterAd);
}

void internewtest::onStart() {
    // The identifiers default to the configured ones; the scene may name others.
    if (App_ID.empty()) App_ID = ads().identifier(adIdentifiers::Application);
    if (Interstitial_AD_ID.empty()) Interstitial_AD_ID = ads().identifier(adIdentifiers::InterstitialUnit);
    // Stopping here leaves interstitial null, so with ads off at the start step ShowInterAd only
    // hides the panel. The identifiers above are filled in either way.
    if (adsSwitchedOff(prefs())) return;
    ads().initialize(App_ID);
    interstitial = ads().createInterstitial(Interstitial_AD_ID);
    interstitial->load(AdRequest{});
}

void internewtest::ShowInterAd() {
    InterTabAds.setActive(false);
    if (interstitial) interstitial->show();
}

}  // namespace orbivore
