#pragma once
// What the two banner placements share: asking for a banner at the top of the screen, and
// taking it off the screen again.

#include <memory>

#include "platform/ads.h"

namespace orbivore {

// A banner of the configured banner unit, of the standard size, at the top of the screen,
// with a default request loaded into it: the platform shows it once it has loaded.
std::shared_ptr<Banner> requestBanner(Advertising& ads);

// Destroys the banner, if there is one, and lets it go.
void destroyBanner(std::shared_ptr<Banner>& banner);

}  // namespace orbivore
