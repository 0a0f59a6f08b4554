/*
 * Creates one interstitial at the start step and lets two button handlers load and show it. Both
 * handlers read the ads choice on each press, so a changed choice counts from the next press.
 */
#include "ads/ads_scripts.h"

#include "ads/ads_choice.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

void AdsScripts::describe(Schema<AdsScripts>& schema) {
    schema.field("InterstitialAdID", &AdsScripts::InterstitialAdID)
        .handler("LoadInterstitialAd", &AdsScripts::LoadInterstitialAd)
        .handler("ShowInterstitialAd", &AdsScripts::ShowInterstitialAd);
}

void AdsScripts::onStart() {
    if (InterstitialAdID.empty())
        log().warning(
            "AdsScripts on \"" + object().name() +
            "\": InterstitialAdID is empty, so its interstitial asks for no unit; set it in the scene.");
    // Created even while ads are off, so the buttons work if the player switches ads on later in
    // the scene.
    MyInterstitialAd = ads().createInterstitial(InterstitialAdID);
}

void AdsScripts::LoadInterstitialAd() {
    // The pointer is null until onStart has run.
    if (!MyInterstitialAd || adsSwitchedOff(prefs())) return;
    MyInterstitialAd->load(AdRequest{});
}

void AdsScripts::ShowInterstitialAd() {
    if (!MyInterstitialAd || adsSwitchedOff(prefs())) return;
    if (MyInterstitialAd->isLoaded())
        MyInterstitialAd->show();
    else
        LoadInterstitialAd();
}

}  // namespace orbivore
