#pragma once
// The ad offer at the end of a round. Once the round is over ("timesup") it shows the offer
// panel, if the player has not switched ads off and a rewarded video is ready; then, while
// the panel or the video it led to is on screen, it keeps the offer's signal object shown.
// That object (or its children) carries "InterTimer", which holds back the end-of-round
// menu, and "INTERSTITIAL", which refuses the pause button. Declining, or taking the offer
// and closing its video, lets the menu appear in the next frame.
//
// It decides in its late step, after every frame step: the frame in which the round ends
// raises the signal before any eater's next frame step looks for it.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class AdOffer : public Component {
public:
    ObjectRef InterTabAds;   // the offer panel, placed hidden
    ObjectRef offerSignals;  // carries the offer's signal tags, placed hidden

    static void describe(Schema<AdOffer>& schema);

    // "No thanks": the panel goes, and the end-of-round menu follows.
    void NoThanks();

protected:
    void onLateFrame() override;

private:
    bool offered_ = false;  // once a round
};

}  // namespace orbivore
