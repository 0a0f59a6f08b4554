#pragma once
// The components of every game subsystem, registered for scene files in one place.

namespace orbivore {
class ComponentRegistry;
}

namespace orbivore::app {

// Registers the components of every game subsystem (not the engine's own: see
// engine::registerBuiltinComponents).
void registerGameComponents(ComponentRegistry& registry);

}  // namespace orbivore::app
