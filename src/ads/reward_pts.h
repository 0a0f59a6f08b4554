#pragma once
// The offer of 100 bonus points for watching the rewarded video. Its show button shows the
// loaded video and takes the offer panel away; when the player has watched it to the end, a
// notice and a sound greet the reward and, 0.9 s of game time later, the "plus100Pts" signal
// is raised, which the Timer and Relax eaters credit.

#include <string>

#include "ads/video_claim.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"
#include "platform/time.h"

namespace orbivore {

class RewardPts : public Component {
public:
    // Internal: the one rewarded video the platform shares, taken at the start step and at
    // every request. The platform outlives every component.
    RewardedVideo* rewardBasedVideo = nullptr;
    ObjectRef InterTabAds;              // the ad-offer panel with the button bound to ShowrewardBasedVideo
    ObjectRef plus100Pts;               // carries "plus100Pts": the eaters' own plus100Pts object
    ObjectRef ONEhndPts;                // the notice of the bonus
    std::string appId;                  // empty: the configured application identifier
    std::string Video_AD_ID;            // empty: the configured rewarded-video unit identifier
    ComponentRef<SoundSource> myAudio;  // internal: the sound source of this object

    static void describe(Schema<RewardPts>& schema);

    void ShowrewardBasedVideo();

protected:
    void onStart() override;

private:
    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoRewarded(const Reward& reward);
    Sequence plus100PtsGO();

    VideoClaim claim_;
    Connection rewarded_;
};

}  // namespace orbivore
