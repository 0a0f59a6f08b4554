#pragma once
// A banner tied to a pause panel: each Pause asks for a fresh banner at the top of the
// screen and freezes the game behind the panel; Resume takes the banner off and lets the
// game run. The scenes bind it beside the pause menu's own pause, so it is refused when
// that one is: once the round is over ("timesup") and while an ad offer is on screen
// ("INTERSTITIAL").

#include <memory>

#include "platform/ads.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class BannerPause : public Component {
public:
    std::shared_ptr<Banner> bannerView;  // internal: the banner of the current pause, or none
    ObjectRef pauseMenuUI;               // the pause panel
    ObjectRef ControleTable;             // the control (help) table, hidden at start and on resume

    static void describe(Schema<BannerPause>& schema);

    void Pause();
    void Resume();

protected:
    void onStart() override;
    void onDestroy() override;
};

}  // namespace orbivore
