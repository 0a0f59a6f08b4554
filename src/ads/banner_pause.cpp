#include "ads/banner_pause.h"

#include "ads/ad_identifiers.h"
#include "ads/ads_choice.h"
#include "ads/banner_request.h"
#include "arena/pause_refusal.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void BannerPause::describe(Schema<BannerPause>& schema) {
    schema.field("pauseMenuUI", &BannerPause::pauseMenuUI)
        .field("ControleTable", &BannerPause::ControleTable)
        .handler("Pause", &BannerPause::Pause)
        .handler("Resume", &BannerPause::Resume);
}

void BannerPause::onStart() {
    ads().initialize(ads().identifier(adIdentifiers::Application));
    ControleTable.setActive(false);
}

void BannerPause::Pause() {
    // The scenes press it beside the pause menu's own pause: refused when that pause is.
    if (pauseRefused(scene())) return;
    // A second pause while paused replaces the banner: the earlier one would otherwise stay
    // on screen with nobody left to take it off.
    destroyBanner(bannerView);
    if (!adsSwitchedOff(prefs())) bannerView = requestBanner(ads());
    pauseMenuUI.setActive(true);
    time().setTimeScale(0);
}

void BannerPause::Resume() {
    destroyBanner(bannerView);
    pauseMenuUI.setActive(false);
    time().setTimeScale(1);
    ControleTable.setActive(false);
}

void BannerPause::onDestroy() {
    destroyBanner(bannerView);
}

}  // namespace orbivore
