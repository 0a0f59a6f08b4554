#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the input subsystem for scene files.
void registerInputComponents(ComponentRegistry& registry);
}  // namespace orbivore
