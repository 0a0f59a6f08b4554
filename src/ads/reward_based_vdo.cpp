/*
 * Loads the rewarded video at the start step, shows it on a button press and reloads the current
 * scene once the reward is earned. The video object belongs to ads() and is shared, so claim_ ties
 * a reward to the showing started here.
 */
#include "ads/reward_based_vdo.h"

#include "ads/ad_identifiers.h"
#include "ads/ads_choice.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void rewardBasedVdo::describe(Schema<rewardBasedVdo>& schema) {
    schema.handler("ShowrewardBasedVideo", &rewardBasedVdo::ShowrewardBasedVideo);
}

void rewardBasedVdo::onStart() {
    // With ads off only the initialization and the load are skipped; the pointer and the reward
    // connection are still set up.
    if (!adsSwitchedOff(prefs())) ads().initialize(ads().identifier(adIdentifiers::Application));
    rewardBasedVideo = &ads().rewardedVideo();
    RequestRewardBasedVideo();
    rewarded_ = rewardBasedVideo->rewardEarned().connect(
        [this](const Reward& reward) { HandleRewardBasedVideoRewarded(reward); });
}

void rewardBasedVdo::RequestRewardBasedVideo() {
    if (adsSwitchedOff(prefs())) return;
    rewardBasedVideo->load(AdRequest{}, ads().identifier(adIdentifiers::RewardedVideoUnit));
}

void rewardBasedVdo::ShowrewardBasedVideo() {
    if (!rewardBasedVideo) return;  // pressed before the start step
    // With ads off the else branch runs too, but its request returns at once, so the press does
    // nothing.
    if (rewardBasedVideo->isLoaded() && !adsSwitchedOff(prefs()))
        claim_.claim(rewardBasedVideo->show());
    else
        RequestRewardBasedVideo();
}

void rewardBasedVdo::HandleRewardBasedVideoRewarded(const Reward& reward) {
    if (!claim_.takes(reward)) return;  // another component's showing
    scene().load(scene().buildIndex());
    log().info("HandleRewardBasedVideoRewarded event received for ");
}

}  // namespace orbivore
