#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the advertising placements and rewards for scene files.
void registerAdsComponents(ComponentRegistry& registry);
}  // namespace orbivore
