#pragma once

namespace orbivore {
class ComponentRegistry;
class Rendering;
// Registers every component of the presentation subsystem for scene files.
void registerPresentationComponents(ComponentRegistry& registry);
// Registers the shaders the presentation's components draw with (the orb's), so that
// scene files and components find them by name.
void registerPresentationShaders(Rendering& rendering);
}  // namespace orbivore
