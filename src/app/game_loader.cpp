#include "app/game_loader.h"

#include "app/game_components.h"
#include "engine/content/clip_catalogue.h"
#include "engine/scene_files/scene_files.h"

namespace orbivore::app {

void registerAllComponents(ComponentRegistry& registry) {
    engine::registerBuiltinComponents(registry);
    registerGameComponents(registry);
}

engine::Result<GameContent> readGameContent(const std::filesystem::path& contentFolder) {
    GameContent content;
    content.configuration = TRY(engine::readContentConfiguration(contentFolder / "config.json"));
    content.clips = TRY(engine::readClipCatalogue(contentFolder / "clips.json"));
    return content;
}

void registerGameContent(engine::Engine& engine, const GameContent& content) {
    for (const AudioClip& clip : content.clips)
        engine.audio().registerClip(clip);
    registerGameShaders(engine.rendering());
}

engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const std::filesystem::path& contentFolder) {
    const GameContent content = TRY(readGameContent(contentFolder));
    config.content = content.configuration;
    Game game;
    game.engine = std::make_unique<engine::Engine>(std::move(config), std::move(backends));
    engine::Engine& engine = *game.engine;
    registerAllComponents(engine.registry());
    registerGameContent(engine, content);
    auto files = engine::SceneFiles::open(
        contentFolder, {engine.registry(), engine.audio(), engine.rendering(), engine.log()});
    if (!files) return engine::Error{files.error()};
    game.library = std::move(files).value();
    engine.setLibrary(game.library.get());
    return game;
}

}  // namespace orbivore::app
