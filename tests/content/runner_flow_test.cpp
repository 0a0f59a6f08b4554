// The lane runner's menus in the real content: from the main menu's EXTRAS to the runner's
// menu, through the loading scene into a level and on to the next, back to the menu with the
// level remembered on disk, continuing there after a restart; and the key bindings screen,
// whose rebinding lands in input.settings in the data folder.
//
// The levels are small ones built in code ("LoadExample", where the menu's START leads, and
// "RunnerLevel2"), used in place of the runner's own levels whether those are built or not,
// so that this flow does not depend on how a level is laid out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_loader.h"
#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "frontend/game_finish.h"
#include "frontend/load_level.h"
#include "input/game_input.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::RecordingLog;
using testing::TemporaryFolder;

// The content's scene files, with scenes built in code in place of the files' scenes of the
// same names or, for names the files lack, after them in the build list.
class FilesAndCodeScenes final : public engine::SceneLibrary {
public:
    // Takes over both libraries and fixes the build order once: the files' scenes keep their
    // indices, and code scenes with new names follow. With ten file scenes, the first added name
    // gets index 10.
    FilesAndCodeScenes(std::unique_ptr<engine::SceneLibrary> files,
                       std::unique_ptr<engine::CodeSceneLibrary> code)
        : files_(std::move(files)), code_(std::move(code)) {
        // Counts up to the first index without a name, so the files' indices have to run from 0
        // without a gap.
        while (files_->sceneName(fileCount_))
            ++fileCount_;
        // A code scene whose name the files already have is not added, because it is reached
        // through the file scene's index.
        for (int i = 0; code_->sceneName(i); ++i)
            if (files_->buildIndex(*code_->sceneName(i)) < 0) added_.push_back(*code_->sceneName(i));
    }
    // The files are asked first, so a replaced scene keeps its old place. A name that neither
    // library knows gives -1.
    int buildIndex(std::string_view name) const override {
        const int inFiles = files_->buildIndex(name);
        if (inFiles >= 0) return inFiles;
        const auto added = std::find(added_.begin(), added_.end(), name);
        return added == added_.end() ? -1 : fileCount_ + static_cast<int>(added - added_.begin());
    }
    // The inverse of buildIndex. Indices below fileCount_ have returned before the subtraction, so
    // it cannot go negative, and an index past the last added name gives nullopt.
    std::optional<std::string> sceneName(int index) const override {
        if (index < fileCount_) return files_->sceneName(index);
        const std::size_t added = static_cast<std::size_t>(index - fileCount_);
        return added < added_.size() ? std::optional<std::string>(added_[added]) : std::nullopt;
    }
    // Here the code library goes first, the other way round from buildIndex. That is what makes
    // the replacement work: the index comes from the files, the contents from the code.
    engine::Result<void> build(std::string_view name, engine::World& world) override {
        return code_->buildIndex(name) >= 0 ? code_->build(name, world) : files_->build(name, world);
    }

private:
    std::unique_ptr<engine::SceneLibrary> files_;
    std::unique_ptr<engine::CodeSceneLibrary> code_;
    // The border between the two index ranges: the files' scenes lie below it, the added ones from
    // it upwards.
    int fileCount_ = 0;
    std::vector<std::string> added_;
};

// A runner level: the runner (tagged "Player") before a finish line leading to `next`, and a
// pause menu's MAIN MENU button.
void addLevel(engine::CodeSceneLibrary& levels, const std::string& name, const std::string& next) {
    // Copies `next` into the builder, which runs whenever the scene is built, long after addLevel
    // has returned.
    levels.add(name, [next](engine::World& w) {
        SceneObject& runner = w.createObject("Runner", "Player");
        w.addComponent<SphereTrigger>(runner, [](SphereTrigger& s) { s.radius = 0.5f; });
        SceneObject& finish = w.createObject("FinishLine");
        // The line stands at z = 50, the very point to which runIntoTheFinish moves the runner, so
        // the two spheres are sure to overlap there.
        finish.transform().setPosition({0, 0, 50});
        w.addComponent<SphereTrigger>(finish, [](SphereTrigger& s) { s.radius = 2; });
        w.addComponent<GameFinish>(finish, [&](GameFinish& g) { g.level = next; });
        SceneObject& menu = w.createObject("LevelMenuButton");
        LoadLevel& load = w.addComponent<LoadLevel>(menu);
        w.addComponent<Button>(menu, [&](Button& b) {
            // The handler holds a reference to the LoadLevel on the same object, so it may be
            // called only while that component exists.
            b.onClick.push_back(HandlerBinding([&load](const HandlerArgument&) { load.MainMenu(); }, {}));
        });
    });
}

// The game as the runner opens it, on a data folder: the store and input.settings there.
class RunnerGame {
public:
    // Opens the game with a recording log and the store in the data folder. A second RunnerGame on
    // the same folder stands for a restart of the program.
    explicit RunnerGame(const std::filesystem::path& data) {
        engine::EngineConfig config;
        config.logToStderr = false;
        config.dataFolder = data;
        engine::Backends backends;
        auto log = std::make_unique<RecordingLog>();
        // The plain pointer and the store's reference must both be taken before the log is moved
        // into the backends, since `log` is null after that.
        log_ = log.get();
        backends.prefs = engine::SqlitePreferenceStore::open(data / "prefs.db", *log);
        backends.log = std::move(log);
        // Opens the content's own scenes and wraps them together with the two test levels. TRY
        // hands a failure to open the files back to openGame.
        auto opener =
            [](const std::filesystem::path& folder,
               engine::SceneFiles::Context context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
            auto files = TRY(app::openSceneFiles(folder, context));
            auto levels = std::make_unique<engine::CodeSceneLibrary>();
            // Each level's finish leads to the other level, so there is a next one wherever the
            // runner is.
            addLevel(*levels, "LoadExample", "RunnerLevel2");
            addLevel(*levels, "RunnerLevel2", "LoadExample");
            return std::unique_ptr<engine::SceneLibrary>(
                std::make_unique<FilesAndCodeScenes>(std::move(files), std::move(levels)));
        };
        auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR, opener);
        // ASSERT macros return from the function and cannot be used in a constructor, so a failure
        // is only recorded here. The game then stays empty, and engine() must not be called.
        EXPECT_TRUE(opened.ok()) << opened.error();
        if (opened.ok()) game_ = std::move(opened).value();
    }

    engine::Engine& engine() { return *game_.engine; }
    RecordingLog& log() { return *log_; }
    const std::string& scene() { return engine().world().name(); }
    void frames(int n) { engine().runFrames(n, 1.0f / 60); }
    // Runs two frames, one with the key going down and one with it coming up, so that the key is
    // not left held for later steps.
    void press(int key) {
        engine::InputFrame frame;
        frame.keysPressed = {key};
        engine().runFrame(1.0f / 60, frame);
        engine::InputFrame release;
        release.keysReleased = {key};
        engine().runFrame(1.0f / 60, release);
    }
    // A click at the middle of the active interface object of that name, as a player's.
    void click(std::string_view name) {
        const std::optional<Vec2> at = testing::screenCentre(engine(), name);
        ASSERT_TRUE(at) << "no \"" << name << "\" on the screen of " << scene();
        testing::clickAt(engine(), *at);
    }
    // False for a missing object as well as for a disabled button. An object that is found must
    // carry a Button.
    bool interactable(std::string_view button) {
        ObjectRef object = engine().world().findByName(button);
        return object && object->component<Button>()->interactable;
    }
    bool shown(std::string_view name) { return static_cast<bool>(engine().world().findByName(name)); }
    // A missing object gives an empty text, so comparing with the expected words fails without a
    // crash.
    std::string label(std::string_view name) {
        ObjectRef object = engine().world().findByName(name);
        return object ? object->component<TextLabel>()->text : std::string();
    }
    // Puts the runner on the line instead of running there, then plays one frame of 0.05 s, three
    // times the usual length, for the contact to be noticed.
    void runIntoTheFinish() {
        engine().world().findByName("Runner")->transform().setPosition({0, 0, 50});
        engine().runFrame(0.05f);
    }

private:
    app::Game game_;
    // Not owned: the log went into the game's backends, and this pointer is for reading what it
    // recorded.
    RecordingLog* log_ = nullptr;
};

// What the store's file holds now, read as another program would.
std::string storedText(const std::filesystem::path& data, std::string_view key) {
    // Opens the file a second time while the game still has it open, so it finds only what has
    // already been written. The log is declared first and so outlives the temporary store that
    // uses it.
    engine::MemoryLog readerLog;
    return engine::SqlitePreferenceStore::open(data / "prefs.db", readerLog)->getString(key, "");
}
// A missing key reads as 0, so only a value other than 0 proves that something was stored.
int storedInt(const std::filesystem::path& data, std::string_view key) {
    engine::MemoryLog readerLog;
    return engine::SqlitePreferenceStore::open(data / "prefs.db", readerLog)->getInt(key, 0);
}

// Binary mode keeps line ends as they are on disk, so the comparison is exact on every platform. A
// file that cannot be opened gives an empty text.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunnerFlow, FromTheMainMenuThroughTheLevelsAndBackTheLevelIsRememberedOnDisk) {
    TemporaryFolder data;
    RunnerGame game(data.path());
    ASSERT_TRUE(game.engine().start("firstscene"));
    game.frames(2);

    game.click("ExtrasButton");
    game.frames(2);
    ASSERT_EQ(game.scene(), "MainMenu");
    EXPECT_FALSE(game.interactable("ContinueButton")) << "nothing was started yet";
    ASSERT_TRUE(game.interactable("StartButton"));

    game.click("StartButton");
    // Read before any further frame is asked for, so the store has to be written by the click
    // itself and not by the change of scene.
    EXPECT_EQ(storedInt(data.path(), "startButton"), 1) << "on disk at once";
    game.frames(1);
    ASSERT_EQ(game.scene(), "Loading");
    EXPECT_TRUE(game.shown("LoadingIcon"));
    EXPECT_FALSE(game.shown("LoadingInfo"));
    // These frames let the loading finish. The hint replaces nothing but the wait: the scene must
    // still be "Loading" until a key or click arrives.
    game.frames(3);
    EXPECT_EQ(game.scene(), "Loading") << "the level waits for the player";
    EXPECT_TRUE(game.shown("LoadingInfo"));
    game.press(keys::Space);
    ASSERT_EQ(game.scene(), "LoadExample");

    game.runIntoTheFinish();
    game.frames(1);
    ASSERT_EQ(game.scene(), "Loading");
    game.frames(3);
    game.click("TapToPlay");  // a click or touch does what the key does
    ASSERT_EQ(game.scene(), "RunnerLevel2");

    // Clicked by name, because addLevel gives this button no place on the screen for a pointer to
    // hit.
    game.engine().ui().click("LevelMenuButton");
    game.engine().runFrame(1.0f / 60);
    EXPECT_EQ(storedText(data.path(), "lastLevel"), "RunnerLevel2") << "on disk at once";
    ASSERT_EQ(game.scene(), "MainMenu");
    game.frames(1);
    EXPECT_TRUE(game.interactable("ContinueButton"));

    game.click("ContinueButton");
    game.frames(4);
    ASSERT_EQ(game.scene(), "Loading");
    game.press(keys::Space);
    EXPECT_EQ(game.scene(), "RunnerLevel2");
    // Checked at the end, so it covers the whole way through the menus and levels.
    EXPECT_EQ(game.log().count(LogLevel::Warning), 0);
    EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

TEST(RunnerFlow, AfterARestartContinueReturnsToTheRememberedLevel) {
    TemporaryFolder data;
    {
        // The inner scope closes the first game before the second one opens the folder, so the
        // level can come back only from the file.
        RunnerGame first(data.path());
        ASSERT_TRUE(first.engine().start("MainMenu"));
        first.frames(2);
        first.click("StartButton");
        first.frames(4);
        first.press(keys::Space);
        ASSERT_EQ(first.scene(), "LoadExample");
        // Leaving through the level's MAIN MENU button is the step that stores its name for
        // CONTINUE.
        first.engine().ui().click("LevelMenuButton");
        first.frames(1);
    }
    RunnerGame second(data.path());
    ASSERT_TRUE(second.engine().start("MainMenu"));
    second.frames(2);
    ASSERT_TRUE(second.interactable("ContinueButton"));
    second.click("ContinueButton");
    second.frames(4);
    second.press(keys::Space);
    EXPECT_EQ(second.scene(), "LoadExample");
}

TEST(RunnerFlow, BackToOrbivoreLeadsToTheOrbGamesMainMenu) {
    TemporaryFolder data;
    RunnerGame game(data.path());
    ASSERT_TRUE(game.engine().start("MainMenu"));
    game.frames(2);
    game.click("OrbivoreButton");
    game.frames(1);
    EXPECT_EQ(game.scene(), "firstscene");
}

TEST(RunnerFlow, ContinueWithNothingRememberedGoesBackToTheMenuWithAMessage) {
    TemporaryFolder data;
    RunnerGame game(data.path());
    ASSERT_TRUE(game.engine().start("MainMenu"));
    game.frames(2);
    // Empties the remembered name that is shared across scenes, and the next line enables the
    // button, which the menu keeps disabled while there is nothing to continue. Only so can the
    // click reach this case.
    game.engine().classWide().get<LoadLevel::ClassWide>().levelName.clear();
    game.engine().world().findByName("ContinueButton")->component<Button>()->interactable = true;
    game.click("ContinueButton");
    game.frames(2);
    EXPECT_EQ(game.scene(), "MainMenu");
    // The scene name alone would also fit a click that did nothing; the message shows that
    // continuing was tried.
    EXPECT_TRUE(game.log().contains("there is no level to continue yet"));
}

TEST(KeyBindingsScreen, RebindingLeftToAWritesTheFileAndARestartReadsItBack) {
    TemporaryFolder data;
    {
        RunnerGame game(data.path());
        ASSERT_TRUE(game.engine().start("MainMenu"));
        game.frames(2);
        game.click("BindingsButton");
        ASSERT_TRUE(game.shown("BindingsTable"));
        EXPECT_EQ(game.label("LeftKeyLabel"), "LeftArrow");

        game.click("LeftKeyButton");
        EXPECT_EQ(game.label("LeftKeyLabel"), "Press Key");
        game.press(keys::A);
        EXPECT_EQ(game.label("LeftKeyLabel"), "A");
        EXPECT_FALSE(std::filesystem::exists(data.path() / "input.settings")) << "only the save writes it";

        game.click("SaveKeysButton");
        // Only Left differs from the defaults: 97 is the code of the A key. All four bindings are
        // written, not just the changed one.
        EXPECT_EQ(fileText(data.path() / "input.settings"), "Forward=273\nBack=274\nLeft=97\nRight=275\n");
        EXPECT_FALSE(game.shown("BindingsTable")) << "saving closes the screen";
    }
    RunnerGame restarted(data.path());
    ASSERT_TRUE(restarted.engine().start("MainMenu"));
    restarted.frames(2);
    restarted.click("BindingsButton");
    EXPECT_EQ(restarted.label("LeftKeyLabel"), "A");
    GameInput* bindings = restarted.engine().classWide().get<GameInput::ClassWide>().Key();
    ASSERT_NE(bindings, nullptr);
    // The key goes down and is not released, so GetKey has to report it as held after the frame.
    // Right staying false shows that A drives only the action it was bound to.
    engine::InputFrame holdA;
    holdA.keysPressed = {keys::A};
    restarted.engine().runFrame(1.0f / 60, holdA);
    EXPECT_TRUE(bindings->GetKey("Left"));
    EXPECT_FALSE(bindings->GetKey("Right"));
}

TEST(KeyBindingsScreen, EscapeKeepsTheKeyAndDefaultsPutTheArrowsBack) {
    TemporaryFolder data;
    RunnerGame game(data.path());
    ASSERT_TRUE(game.engine().start("MainMenu"));
    game.frames(2);
    game.click("BindingsButton");
    game.click("ForwardKeyButton");
    // Escape ends the wait for a key without being bound itself, so the label goes back from the
    // prompt to the old key.
    game.press(keys::Escape);
    EXPECT_EQ(game.label("ForwardKeyLabel"), "UpArrow");
    game.click("ForwardKeyButton");
    game.press(keys::W);
    EXPECT_EQ(game.label("ForwardKeyLabel"), "W");
    // A real change to W comes first, so that the return to UpArrow can only be the work of the
    // defaults button.
    game.click("DefaultKeysButton");
    EXPECT_EQ(game.label("ForwardKeyLabel"), "UpArrow");
}

}  // namespace
}  // namespace orbivore
