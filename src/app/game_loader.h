#pragma once
// The one way a game is put together, for the runner, the tests, the benchmarks and tools:
// an engine with every component registered, the content's configuration, clips and shaders
// in place, and its scene library opened.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/result.h"
#include "engine/scene_files/scene_files.h"
#include "engine/world/scene_library.h"
#include "platform/audio.h"
#include "platform/notification.h"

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
    // Every scene load starts a new round of the offline game services' records.
    Connection rounds;
};

// The engine's own components and every game subsystem's.
void registerAllComponents(ComponentRegistry& registry);

// What the content folder holds beside its scenes: config.json and the clip catalogue
// clips.json (docs/content-files.md).
struct GameContent {
    engine::ContentConfiguration configuration;
    std::vector<AudioClip> clips;
};
// Fails with the message of the first file that is missing or wrong.
engine::Result<GameContent> readGameContent(const std::filesystem::path& contentFolder);

// Registers the clips and the game's shaders with the engine's audio and rendering, which
// the scene files are then checked against.
void registerGameContent(engine::Engine& engine, const GameContent& content);

// Builds the engine from `config`, `backends` and the content's configuration, registers the
// components and the content, then opens the scenes with `openLibrary` (tests pass one that
// builds scenes in code). Fails with the message of the first content file that is wrong.
engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder,
                              const LibraryOpener& openLibrary = openSceneFiles);
// The same with the content's configuration and clips already read and the components
// registered (the runner does both beside the store's opening).
engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const GameContent& content, ComponentRegistry components,
                              const std::filesystem::path& contentFolder,
                              const LibraryOpener& openLibrary = openSceneFiles);

}  // namespace orbivore::app
