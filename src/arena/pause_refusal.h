#pragma once
// When a round may not be paused: once it has ended ("timesup") or is lost ("freezeGame"),
// or while an ad offer is on screen ("INTERSTITIAL"). Pausing then would fight the
// end-of-round logic, the loss's freeze or the ad over the time scale (a resume would set a
// frozen, lost round running again). The pause menus and the pause banner both ask this.

#include "platform/scene.h"

namespace orbivore {

bool pauseRefused(const Scene& scene);

}  // namespace orbivore
