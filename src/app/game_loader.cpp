#include "app/game_loader.h"

#include "app/game_components.h"
#include "engine/content/clip_catalogue.h"
#include "engine/online/offline_game_services.h"

namespace orbivore::app {

engine::Result<std::unique_ptr<engine::SceneLibrary>> openSceneFiles(
    const std::filesystem::path& contentFolder, engine::SceneFiles::Context context) {
    // A bad scene file costs its own scene only: the rest of the game plays.
    auto files = engine::SceneFiles::open(contentFolder, context, engine::SceneFiles::BadScenes::SetAside);
    if (!files) return engine::Error{files.error()};
    return std::unique_ptr<engine::SceneLibrary>(std::move(files).value());
}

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
                              const std::filesystem::path& contentFolder, const LibraryOpener& openLibrary) {
    const GameContent content = TRY(readGameContent(contentFolder));
    ComponentRegistry components;
    registerAllComponents(components);
    return openGame(std::move(config), std::move(backends), content, std::move(components), contentFolder,
                    openLibrary);
}

engine::Result<Game> openGame(engine::EngineConfig config, engine::Backends backends,
                              const GameContent& content, ComponentRegistry components,
                              const std::filesystem::path& contentFolder, const LibraryOpener& openLibrary) {
    config.content = content.configuration;
    Game game;
    game.engine =
        std::make_unique<engine::Engine>(std::move(config), std::move(backends), std::move(components));
    engine::Engine& engine = *game.engine;
    registerGameContent(engine, content);
    TRY(engine.rendering().loadPictures(contentFolder / "pictures"));
    // The scene files check every component and asset they name, so whatever the content
    // refers to is registered above this line.
    engine.setLibrary(TRY(
        openLibrary(contentFolder, {engine.registry(), engine.audio(), engine.rendering(), engine.log()})));
    // A round of the records is one stay in a scene. It is told here, where the game is put
    // together, so that no component has to; game services of another kind (a test's, an
    // online platform's) keep rounds their own way or not at all.
    if (auto* offline = dynamic_cast<engine::OfflineGameServices*>(&engine.gameServices()))
        game.rounds = engine.world().afterLoad().connect([offline](int) { offline->beginRound(); });
    return game;
}

}  // namespace orbivore::app
