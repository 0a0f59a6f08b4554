#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the battle subsystem for scene files.
void registerBattleComponents(ComponentRegistry& registry);
}  // namespace orbivore
