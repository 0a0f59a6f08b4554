#pragma once

namespace orbivore {
class ComponentRegistry;
// Registers the lane runner's components for scene files.
void registerRunnerComponents(ComponentRegistry& registry);
}  // namespace orbivore
