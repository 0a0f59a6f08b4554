#pragma once
// An interstitial loaded at the start step and shown from an ad-offer panel: ShowInterAd
// hides the panel and shows the interstitial, loaded or not (the platform then shows nothing
// and logs it).

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class internewtest : public Component {
public:
    ObjectRef InterTabAds;                       // the ad-offer panel with the button bound to ShowInterAd
    std::string App_ID;                          // empty: the configured application identifier
    std::string Interstitial_AD_ID;              // empty: the configured interstitial unit identifier
    std::shared_ptr<Interstitial> interstitial;  // internal: created and loaded at the start step

    static void describe(Schema<internewtest>& schema);

    void ShowInterAd();

protected:
    void onStart() override;
};

}  // namespace orbivore
