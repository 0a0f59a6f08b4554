#pragma once
// An engine with every component registered, the content's configuration, clips and
// shaders in place and its scene files opened: what the runner, the benchmarks, tools and
// content tests start from.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/content_configuration.h"
#include "engine/engine.h"
#include "engine/result.h"
#include "engine/world/scene_library.h"
#include "platform/audio.h"

namespace orbivore::app {

struct Game {
    // Declared first: the library outlives the engine, whose world may look scenes up until
    // it is gone.
    std::unique_ptr<engine::SceneLibrary> library;
    std::unique_ptr<engine::Engine> engine;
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

// The engine made with the content's configuration, its content registered and its scene
// files opened. Fails with the message of the first content file that is wrong.
engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder);

}  // namespace orbivore::app
