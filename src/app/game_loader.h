#pragma once
// An engine with every component registered and the content's scene files opened: what the
// benchmarks, tools and content tests start from.

#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/result.h"
#include "engine/world/scene_library.h"

namespace orbivore::app {

struct Game {
    // Owns everything else, the scene library included.
    std::unique_ptr<engine::Engine> engine;
};

// The engine's own components and every game subsystem's.
void registerAllComponents(ComponentRegistry& registry);

// Fails with the scene files' message when the content cannot be opened.
engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder);

}  // namespace orbivore::app
