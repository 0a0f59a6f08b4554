#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers every component of the front-end subsystem for scene files.
void registerFrontendComponents(ComponentRegistry& registry);
}  // namespace orbivore
