#pragma once
// A headless engine put together as the game is (app::openGame on the real content folder):
// every component registered, the clips, shaders and pictures in place, but no scene
// library, so that a harness can check files against the same registries the game does.

#include <memory>

#include "app/game_loader.h"
#include "engine/store/memory_preference_store.h"
#include "fuzz_support.h"

namespace orbivore::fuzz {

inline std::unique_ptr<engine::Engine> gameEngine() {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    backends.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    const auto noScenes =
        [](const std::filesystem::path&,
           engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        return std::unique_ptr<engine::SceneLibrary>(std::make_unique<engine::CodeSceneLibrary>());
    };
    auto game = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR, noScenes);
    require(game.ok(), "the game's own content opens", game.ok() ? "" : game.error());
    return std::move(std::move(game).value().engine);
}

}  // namespace orbivore::fuzz
