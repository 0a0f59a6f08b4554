#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the presentation subsystem for scene files.
void registerPresentationComponents(ComponentRegistry& registry);
}  // namespace orbivore
