#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the arena subsystem for scene files.
void registerArenaComponents(ComponentRegistry& registry);
}  // namespace orbivore
