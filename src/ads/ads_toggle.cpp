#include "ads/ads_toggle.h"

#include "ads/ads_choice.h"
#include "platform/prefs.h"
#include "platform/schema.h"

namespace orbivore {

void AdsToggle::describe(Schema<AdsToggle>& schema) {
    schema.field("label", &AdsToggle::label)
        .field("onText", &AdsToggle::onText)
        .field("offText", &AdsToggle::offText)
        .handler("Toggle", &AdsToggle::Toggle);
}

void AdsToggle::onStart() {
    showChoice();
}

void AdsToggle::Toggle() {
    prefs().setInt(kAdsOffKey, adsSwitchedOff(prefs()) ? 0 : 1);
    prefs().save();  // a choice the player made deliberately survives a crash and a power cut
    showChoice();
}

void AdsToggle::showChoice() {
    if (TextLabel* text = label.get()) text->text = adsSwitchedOff(prefs()) ? offText : onText;
}

}  // namespace orbivore
