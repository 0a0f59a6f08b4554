#pragma once
// The offer of a fresh start for watching the rewarded video: its show button shows the
// loaded video (or asks for one), and a video watched to its end starts the current scene
// over.

#include "ads/video_claim.h"
#include "platform/ads.h"
#include "platform/component.h"
#include "platform/fwd.h"

namespace orbivore {

class rewardBasedVdo : public Component {
public:
    // Internal: the one rewarded video the platform shares, taken at the start step. The
    // platform outlives every component.
    RewardedVideo* rewardBasedVideo = nullptr;

    static void describe(Schema<rewardBasedVdo>& schema);

    void ShowrewardBasedVideo();

protected:
    void onStart() override;

private:
    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoRewarded(const Reward& reward);

    VideoClaim claim_;
    Connection rewarded_;
};

}  // namespace orbivore
