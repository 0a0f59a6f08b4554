// app::openGame, the one start-up, and the engine's ownership of the scene library.

#include "app/game_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/world/scene_library.h"
#include "engine/world/world.h"
#include "platform/component.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace orbivore::app {
namespace {

using Events = std::vector<std::string>;

// Writes to the store and the log as it goes, so a service that went first would show.
class LastWords final : public Component {
public:
    // Shared with the test, so the list outlives the engine that destroys this component. It is
    // null until WitnessLibrary::build fills it in, and onDestroy uses it without a check.
    std::shared_ptr<Events> events;

protected:
    // The store and the log are used before the event is noted, so "object" enters the list only
    // once both calls have returned.
    void onDestroy() override {
        prefs().setInt("lastWords", 1);
        log().info("an object goes");
        events->push_back("object");
    }
};

// A library of one scene built in code, which logs through the engine as it goes.
class WitnessLibrary final : public engine::SceneLibrary {
public:
    // The log is held by reference and used again in the destructor, so whoever owns the log must
    // outlive this library.
    WitnessLibrary(std::shared_ptr<Events> events, Log& log) : events_(std::move(events)), log_(log) {}
    ~WitnessLibrary() override {
        log_.info("the library goes");
        events_->push_back("library");
    }
    int buildIndex(std::string_view name) const override { return name == "arena" ? 0 : -1; }
    std::optional<std::string> sceneName(int index) const override {
        return index == 0 ? std::optional<std::string>("arena") : std::nullopt;
    }
    // The scene name is ignored: whatever is asked for, the world gets the one witness object.
    engine::Result<void> build(std::string_view, engine::World& world) override {
        // The callback hands the component its list as part of adding it, so no witness is left
        // with a null pointer for onDestroy.
        world.addComponent<LastWords>(world.createObject("Witness"),
                                      [&](LastWords& words) { words.events = events_; });
        return {};
    }

private:
    std::shared_ptr<Events> events_;
    Log& log_;
};

// Drops what is written to it. Its one trace is the event its destructor leaves, which marks the
// moment the services go.
class WitnessLog final : public Log {
public:
    explicit WitnessLog(std::shared_ptr<Events> events) : events_(std::move(events)) {}
    ~WitnessLog() override { events_->push_back("log"); }
    void write(LogLevel, std::string_view) override {}

private:
    std::shared_ptr<Events> events_;
};

TEST(OpenGame, TheLibraryOpensWithEveryComponentRegisteredAndTheEngineKeepsIt) {
    // A plain pointer that owns nothing, kept to compare identities: the engine must hold the very
    // library the opener made, not another one.
    engine::SceneLibrary* opened = nullptr;
    bool timerEaterKnown = false;
    const LibraryOpener opener =
        [&](const std::filesystem::path& folder,
            engine::SceneFiles::Context context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        EXPECT_EQ(folder, ORBIVORE_CONTENT_DIR);
        // Looked up inside the opener, since a check after openGame returns could not tell whether
        // registration came before or after the scenes opened.
        timerEaterKnown = context.registry.find("TimerEat") && context.registry.find("Sprite");
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        library->add("arena", [](engine::World& world) { world.createObject("Orb", "player"); });
        // Taken before the move on the next line, which leaves the local pointer null.
        opened = library.get();
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
    engine::EngineConfig config;
    config.logToStderr = false;
    auto game = openGame(config, {}, ORBIVORE_CONTENT_DIR, opener);
    ASSERT_TRUE(game) << game.error();
    EXPECT_TRUE(timerEaterKnown) << "game and engine components are registered before the scenes open";
    EXPECT_EQ(game.value().engine->library(), opened);
    ASSERT_TRUE(game.value().engine->start("arena"));
    // The second argument of createObject is what find looks for here, so a hit shows that the
    // opener's own scene was built.
    EXPECT_TRUE(game.value().engine->world().find("player"));
}

// The opener's error must come out of openGame word for word, with nothing added before or after
// it.
TEST(OpenGame, AFailingOpenerGivesItsMessage) {
    const LibraryOpener broken =
        [](const std::filesystem::path&,
           engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        return engine::Error{"scenes/build.json: not a list of scene names."};
    };
    engine::EngineConfig config;
    config.logToStderr = false;
    auto game = openGame(config, {}, ORBIVORE_CONTENT_DIR, broken);
    ASSERT_FALSE(game);
    EXPECT_EQ(game.error(), "scenes/build.json: not a list of scene names.");
}

// Two stays in one scene are played within one engine, and the leaderboard must keep the best
// score of each stay rather than each submission.
TEST(OpenGame, EverySceneLoadStartsARoundOfTheLeaderboards) {
    const LibraryOpener opener =
        [](const std::filesystem::path&,
           engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        library->add("arena", [](engine::World& world) { world.createObject("Orb", "player"); });
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
    engine::EngineConfig config;
    config.logToStderr = false;
    auto game = openGame(config, {}, ORBIVORE_CONTENT_DIR, opener);
    ASSERT_TRUE(game) << game.error();
    engine::Engine& engine = *game.value().engine;
    ASSERT_TRUE(engine.start("arena"));
    // Each stay climbs as a Timer round does, submitting at every new record.
    for (std::int64_t score : {10, 20, 30})
        engine.gameServices().submitScore("TimerHighScore", score);
    // Loading the scene that is already running still counts as a new stay. The frame is run
    // before the next scores go in, so that they belong to the second stay.
    ASSERT_TRUE(engine.world().load("arena"));
    engine.runFrame(1.0f / 60);
    for (std::int64_t score : {40, 50})
        engine.gameServices().submitScore("TimerHighScore", score);

    // Five scores went in and up to ten are asked for, so the limit does not shorten the list. The
    // first stay leaves 30 of 10, 20, 30 and the second leaves 50 of 40, 50, listed highest first.
    std::vector<std::int64_t> listed;
    for (const LeaderboardEntry& entry : engine.gameServices().topScores("TimerHighScore", 10))
        listed.push_back(entry.score);
    EXPECT_EQ(listed, (std::vector<std::int64_t>{50, 30}));
}

TEST(EngineTeardown, TheWorldGoesFirstThenTheLibraryThenTheServices) {
    // Declared outside the inner scope: the engine dies at that scope's end, and the list must
    // still be there to read.
    auto events = std::make_shared<Events>();
    {
        engine::EngineConfig config;
        engine::Backends backends;
        backends.log = std::make_unique<WitnessLog>(events);
        engine::Engine engine(config, std::move(backends));
        // The witness log has moved into the engine with the backends, so the library has to get
        // its log from the engine.
        engine.setLibrary(std::make_unique<WitnessLibrary>(events, engine.log()));
        ASSERT_TRUE(engine.start("arena"));
        engine.runFrame(1.0f / 60);
    }
    // The object and the library both log while they go, so the log has to be last. The object's
    // store call likewise needs the services to be alive.
    EXPECT_EQ(*events, (Events{"object", "library", "log"}));
}

}  // namespace
}  // namespace orbivore::app
