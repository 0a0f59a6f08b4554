#pragma once
// An interstitial behind buttons: LoadInterstitialAd loads it, ShowInterstitialAd shows it
// when it has loaded and otherwise loads it (nothing shows on that press). The end-of-round
// menus' play-again buttons press ShowInterstitialAd.

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class AdsScripts : public Component {
public:
    std::string InterstitialAdID;                    // the interstitial's unit; the scene names it
    std::shared_ptr<Interstitial> MyInterstitialAd;  // internal: created at the start step

    static void describe(Schema<AdsScripts>& schema);

    void LoadInterstitialAd();
    void ShowInterstitialAd();

protected:
    void onStart() override;
};

}  // namespace orbivore
