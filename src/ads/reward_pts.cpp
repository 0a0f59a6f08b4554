/*
 * Runs the offer from request to payment around one rewarded video that other components may
 * listen to as well. The start step fills in the identifiers, asks for a video and subscribes to
 * its rewards. A press of the button then shows the video and notes that showing in claim_, or
 * asks for another video when none can be shown. A reward leads to the notice, the sound and the
 * delayed signal only when claim_ recognises its showing.
 */
#include "ads/reward_pts.h"

#include "ads/ad_identifiers.h"
#include "ads/ads_choice.h"
#include "platform/schema.h"

namespace orbivore {

namespace {
constexpr float kSoundDelay = 0.5f;   // seconds from the reward to its sound
constexpr double kSignalDelay = 0.9;  // seconds of game time from the reward to the signal
}  // namespace

void RewardPts::describe(Schema<RewardPts>& schema) {
    schema.field("InterTabAds", &RewardPts::InterTabAds)
        .field("plus100Pts", &RewardPts::plus100Pts)
        .field("ONEhndPts", &RewardPts::ONEhndPts)
        .field("appId", &RewardPts::appId)
        .field("Video_AD_ID", &RewardPts::Video_AD_ID)
        .handler("ShowrewardBasedVideo", &RewardPts::ShowrewardBasedVideo);
}

void RewardPts::onStart() {
    // Identifiers that are already filled in win over the configured ones. Both must be settled
    // before initialize and the first request, which read them.
    if (appId.empty()) appId = ads().identifier(adIdentifiers::Application);
    if (Video_AD_ID.empty()) Video_AD_ID = ads().identifier(adIdentifiers::RewardedVideoUnit);
    if (!adsSwitchedOff(prefs())) ads().initialize(appId);
    rewardBasedVideo = &ads().rewardedVideo();
    RequestRewardBasedVideo();
    plus100Pts.setActive(false);
    ONEhndPts.setActive(false);
    rewarded_ = rewardBasedVideo->rewardEarned().connect(
        [this](const Reward& reward) { HandleRewardBasedVideoRewarded(reward); });
    myAudio = object().componentRef<SoundSource>();
}

void RewardPts::RequestRewardBasedVideo() {
    rewardBasedVideo = &ads().rewardedVideo();
    if (adsSwitchedOff(prefs())) return;
    rewardBasedVideo->load(AdRequest{}, Video_AD_ID);
}

void RewardPts::ShowrewardBasedVideo() {
    if (!rewardBasedVideo) return;  // pressed before the start step
    if (rewardBasedVideo->isLoaded() && !adsSwitchedOff(prefs())) {
        claim_.claim(rewardBasedVideo->show());
        InterTabAds.setActive(false);
    } else {
        InterTabAds.setActive(false);
        RequestRewardBasedVideo();
    }
}

void RewardPts::HandleRewardBasedVideoRewarded(const Reward& reward) {
    if (!claim_.takes(reward)) return;  // another component's showing
    ONEhndPts.setActive(true);
    // An object without a sound source still gives the notice and the signal.
    if (SoundSource* audio = myAudio.get()) audio->playDelayed(kSoundDelay);
    startSequence(plus100PtsGO());
}

Sequence RewardPts::plus100PtsGO() {
    co_await waitSeconds(kSignalDelay);
    plus100Pts.setActive(true);
}

}  // namespace orbivore
