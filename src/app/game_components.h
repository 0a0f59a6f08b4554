#pragma once
// The components of every game subsystem, registered for scene files in one place.

namespace orbivore {
class ComponentRegistry;
class Rendering;
}  // namespace orbivore

namespace orbivore::app {

// Registers the components of every game subsystem (not the engine's own: see
// engine::registerBuiltinComponents).
void registerGameComponents(ComponentRegistry& registry);

// Registers the shaders of every game subsystem that draws with its own.
void registerGameShaders(Rendering& rendering);

}  // namespace orbivore::app
