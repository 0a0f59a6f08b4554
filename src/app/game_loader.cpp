#include "app/game_loader.h"

#include "app/game_components.h"

namespace orbivore::app {

engine::Result<std::unique_ptr<engine::SceneLibrary>> openSceneFiles(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context) {
    auto files = engine::SceneFiles::open(contentFolder, context);
    if (!files) return engine::Error{files.error()};
    return std::unique_ptr<engine::SceneLibrary>(std::move(files).value());
}

void registerAllComponents(ComponentRegistry& registry) {
    engine::registerBuiltinComponents(registry);
    registerGameComponents(registry);
}

engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder, const LibraryOpener& openLibrary) {
    Game game;
    game.engine = std::make_unique<engine::Engine>(std::move(config), std::move(backends));
    engine::Engine& engine = *game.engine;
    registerAllComponents(engine.registry());
    // The scene files check every component and asset they name, so whatever the content
    // refers to is registered above this line.
    engine.setLibrary(TRY(
        openLibrary(contentFolder, {engine.registry(), engine.audio(), engine.rendering(), engine.log()})));
    return game;
}

}  // namespace orbivore::app
