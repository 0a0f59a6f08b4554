#pragma once
// The showing of the shared rewarded video that one component asked for. Every listener of
// the shared video hears every reward; a component pays only for the showing its own show
// button started, and only once.

#include "platform/ads.h"

namespace orbivore {

class VideoClaim {
public:
    // Remembers the showing that a press of this component's show button started (an empty
    // one, when nothing was shown, claims nothing).
    void claim(VideoShow show) { claimed_ = show; }
    // True, once, for the reward of the claimed showing.
    bool takes(const Reward& reward) {
        if (!claimed_ || reward.show != claimed_) return false;
        claimed_ = {};
        return true;
    }

private:
    VideoShow claimed_;
};

}  // namespace orbivore
