#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the score modes (eaters and start countdowns) for scene files.
void registerModesComponents(ComponentRegistry& registry);
}  // namespace orbivore
