#include "app/game_loader.h"

#include "app/game_components.h"
#include "engine/scene_files/scene_files.h"

namespace orbivore::app {

void registerAllComponents(ComponentRegistry& registry) {
    engine::registerBuiltinComponents(registry);
    registerGameComponents(registry);
}

engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder) {
    Game game;
    game.engine = std::make_unique<engine::Engine>(std::move(config), std::move(backends));
    engine::Engine& engine = *game.engine;
    registerAllComponents(engine.registry());
    if (auto pictures = engine.rendering().loadPictures(contentFolder / "pictures"); !pictures)
        return engine::Error{pictures.error()};
    auto files = engine::SceneFiles::open(
        contentFolder, {engine.registry(), engine.audio(), engine.rendering(), engine.log()});
    if (!files) return engine::Error{files.error()};
    game.library = std::move(files).value();
    engine.setLibrary(game.library.get());
    return game;
}

}  // namespace orbivore::app
