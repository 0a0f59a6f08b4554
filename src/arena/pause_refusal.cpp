/*
 * Holds no state: the answer comes from three tag lookups in the scene.
 */
#include "arena/pause_refusal.h"

#include "arena/catalogue.h"

namespace orbivore {

bool pauseRefused(const Scene& scene) {
    return scene.exists(tags::TimesUp) || scene.exists(tags::FreezeGame) || scene.exists(tags::Interstitial);
}

}  // namespace orbivore
