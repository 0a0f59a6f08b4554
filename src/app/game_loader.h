#pragma once
// The one way a game is put together, for the runner, the tests, the benchmarks and tools:
// an engine with every component registered and its scene library opened.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/result.h"
#include "engine/scene_files/scene_files.h"
#include "engine/world/scene_library.h"

namespace orbivore::app {

// Opens the scenes of a content folder for an engine whose components are registered.
using LibraryOpener = std::function<engine::Result<std::unique_ptr<engine::SceneLibrary>>(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context)>;

// Opens the scene files of the content folder: the game's own library.
engine::Result<std::unique_ptr<engine::SceneLibrary>> openSceneFiles(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context);

struct Game {
    // Owns everything else, the scene library included.
    std::unique_ptr<engine::Engine> engine;
};

// The engine's own components and every game subsystem's.
void registerAllComponents(ComponentRegistry& registry);

// Builds the engine from `config` and `backends`, registers the components, then opens the
// scenes with `openLibrary` (tests pass one that builds scenes in code). Fails with the
// library's message when the content cannot be opened.
engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder,
                              const LibraryOpener& openLibrary = openSceneFiles);

}  // namespace orbivore::app
