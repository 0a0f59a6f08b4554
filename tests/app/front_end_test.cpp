// The runner with a front end of the test's own: the window opens on the runner's thread
// while the game opens on another, a front end that cannot open leaves a headless run, and
// the module loader's messages for a module that is missing or no module.

#include "app/front_end.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "app/front_end_module.h"
#include "app/runner.h"
#include "engine/host/clipboard.h"
#include "engine/world/scene_library.h"
#include "engine/world/world.h"
#include "fake_window.h"
#include "platform/application.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore::app {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// What a fake front end saw, for the test to read once the run is over.
struct Seen {
    std::thread::id windowOpenedOn;
    std::thread::id gameOpenedOn;
    bool windowOpened = false;
    std::string firstShownScene;  // the scene the first shown frame drew
    int shown = 0;
    std::string copied;  // what reached the clipboard it plugged in
};

class RecordingClipboard final : public engine::Clipboard {
public:
    explicit RecordingClipboard(Seen& seen) : seen_(seen) {}
    bool copy(std::string_view text) override {
        seen_.copied = std::string(text);
        return true;
    }

private:
    Seen& seen_;
};

// The fake window, noting what each shown frame draws.
class NotingWindow final : public GameWindow {
public:
    explicit NotingWindow(Seen& seen) : seen_(seen), window_(orbivore::testing::FakeWindow::Settings{}) {}
    bool poll(engine::Engine& engine) override { return window_.poll(engine); }
    engine::InputFrame takeInput() override { return window_.takeInput(); }
    void show(engine::Engine& engine) override {
        if (seen_.shown++ == 0) seen_.firstShownScene = engine.world().name();
        window_.show(engine);
    }
    FramePacer::Display display() const override { return window_.display(); }
    PacingClock& clock() override { return window_.clock(); }

private:
    Seen& seen_;
    orbivore::testing::FakeWindow window_;
};

class FakeFrontEnd final : public FrontEnd {
public:
    FakeFrontEnd(Seen& seen, bool windowOpens) : seen_(seen), windowOpens_(windowOpens), window_(seen) {}

    void plug(engine::Backends& backends) override {
        backends.clipboard = std::make_unique<RecordingClipboard>(seen_);
    }
    std::string soundProblem() const override { return {}; }
    engine::Result<void> openWindow() override {
        seen_.windowOpenedOn = std::this_thread::get_id();
        if (!windowOpens_) return engine::Error{"the fake window would not open"};
        seen_.windowOpened = true;
        return {};
    }
    GameWindow& window() override { return window_; }
    engine::Result<std::filesystem::path> screenshot(engine::Engine&, const std::filesystem::path&) override {
        return engine::Error{"no screenshots here"};
    }

private:
    Seen& seen_;
    bool windowOpens_;
    NotingWindow window_;
};

// Copies a line to the clipboard in its first frame.
class CopiesOnStart final : public Component {
protected:
    void onStart() override {
        app().copyToClipboard("copied");
        prefs().setInt("copiedOnStart", prefs().getInt("copiedOnStart", 0) + 1);
    }
};

using RunResult = orbivore::testing::GameRun;

// A run of the test's scene (its one object copies a line to the clipboard) with `opener`.
RunResult runWith(Seen& seen, const orbivore::testing::TemporaryFolder& data, FrontEndOpener opener,
                  std::vector<std::string> flags) {
    std::vector<std::string> arguments = {"orbivore", "--data-dir", data.path().string(), "--summary"};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    RunEnvironment environment;
    environment.logEcho = engine::FileLog::Echo::Silent;
    environment.openFrontEnd = std::move(opener);
    environment.openLibrary =
        [&seen](const std::filesystem::path&,
                engine::SceneFiles::Context) -> engine::Result<std::unique_ptr<engine::SceneLibrary>> {
        seen.gameOpenedOn = std::this_thread::get_id();
        auto library = std::make_unique<engine::CodeSceneLibrary>();
        library->add("arena", [](engine::World& world) {
            world.addComponent<CopiesOnStart>(world.createObject("Copier"));
        });
        return std::unique_ptr<engine::SceneLibrary>(std::move(library));
    };
    return orbivore::testing::runGame(arguments, environment);
}

FrontEndOpener fake(Seen& seen, bool windowOpens) {
    return [&seen, windowOpens](const WindowRequest&) -> engine::Result<std::unique_ptr<FrontEnd>> {
        return std::unique_ptr<FrontEnd>(std::make_unique<FakeFrontEnd>(seen, windowOpens));
    };
}

TEST(FrontEndRun, TheFirstShownFrameDrawsTheStartedGameWhoseServicesTheFrontEndPluggedIn) {
    orbivore::testing::TemporaryFolder data;
    Seen seen;
    const RunResult played = runWith(seen, data, fake(seen, true), {"--frames", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(seen.windowOpened);
    EXPECT_EQ(seen.firstShownScene, "arena");
    EXPECT_GT(seen.shown, 0);
    EXPECT_EQ(seen.copied, "copied");
    EXPECT_EQ(played.err, "");
}

TEST(ThreadHandOff, TheWindowOpensOnTheRunnersThreadWhileTheGameOpensOnAnotherAndIsHandedBackWhole) {
    orbivore::testing::TemporaryFolder data;
    Seen seen;
    const RunResult played = runWith(seen, data, fake(seen, true), {"--frames", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(seen.windowOpenedOn, std::this_thread::get_id());
    EXPECT_NE(seen.gameOpenedOn, std::this_thread::get_id());
    // Made on the other thread, used on this one: the scene, and the clipboard it was given.
    EXPECT_EQ(seen.firstShownScene, "arena");
    EXPECT_EQ(seen.copied, "copied");
}

// Headless, the store and the game records open on a thread, and the clip catalogue is read
// on another, while the components are registered; the game then writes, reads and saves
// them on this one.
TEST(ThreadHandOff, AHeadlessRunsStoreOpenedOnAnotherThreadKeepsWhatTheGameStores) {
    orbivore::testing::TemporaryFolder data;
    Seen seen;
    const RunResult first = runWith(seen, data, nullptr, {"--headless", "--frames", "3"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("\"copiedOnStart\": 1"));
    const RunResult second = runWith(seen, data, nullptr, {"--headless", "--frames", "3"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.out, HasSubstr("\"copiedOnStart\": 2"));
    EXPECT_EQ(second.err, "");
}

TEST(FrontEndRun, AHeadlessRunOpensNoFrontEndAndOpensTheGameOnItsOwnThread) {
    orbivore::testing::TemporaryFolder data;
    Seen seen;
    bool asked = false;
    const RunResult played =
        runWith(seen, data,
                [&asked](const WindowRequest&) -> engine::Result<std::unique_ptr<FrontEnd>> {
                    asked = true;
                    return engine::Error{"not to be asked"};
                },
                {"--headless", "--frames", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_FALSE(asked);
    EXPECT_EQ(seen.gameOpenedOn, std::this_thread::get_id());
}

// However the window fails, the run goes on headless with one line that says why, and
// plays as a headless run does.
TEST(FrontEndRun, AFrontEndOrWindowThatCannotOpenLeavesAHeadlessRunSaidInOneLine) {
    orbivore::testing::TemporaryFolder headlessData;
    Seen seen;
    const RunResult headless = runWith(seen, headlessData, fake(seen, true), {"--headless", "--frames", "3"});
    const struct {
        const char* name;
        FrontEndOpener opener;
        const char* why;
    } cases[] = {
        {"no front end",
         [](const WindowRequest&) -> engine::Result<std::unique_ptr<FrontEnd>> {
             return engine::Error{"no display here"};
         },
         "no display here"},
        {"no window", fake(seen, false), "the fake window would not open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orbivore::testing::TemporaryFolder data;
        seen = {};
        const RunResult played = runWith(seen, data, c.opener, {"--frames", "3"});
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(played.err, std::string("orbivore: no window, running headless: ") + c.why + "\n");
        EXPECT_EQ(seen.shown, 0);
        EXPECT_EQ(played.out, headless.out);
    }
}

TEST(FrontEndRun, AScreenshotWithoutAWindowStopsTheRunWithWhy) {
    orbivore::testing::TemporaryFolder data;
    Seen seen;
    const RunResult played = runWith(seen, data, fake(seen, false),
                                     {"--frames", "3", "--screenshot", (data.path() / "shot.png").string()});
    EXPECT_NE(played.exitCode, 0);
    EXPECT_THAT(played.err, HasSubstr("--screenshot needs a display (the fake window would not open)"));
}

TEST(FrontEndModule, AMissingModuleIsToldWithEveryPlaceItWasLookedForAndWhatToDo) {
    orbivore::testing::TemporaryFolder folder;
    const std::vector<std::filesystem::path> places =
        frontEndModulePlaces(folder.path() / "bin" / "orbivore");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], folder.path() / "bin" / "orbivore-desktop.so");
    EXPECT_EQ(places[1].filename(), "orbivore-desktop.so");
    const auto opened = openFrontEndFrom(places, WindowRequest{});
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error(), AllOf(HasSubstr(places[0].string()), HasSubstr(places[1].string()),
                                      HasSubstr("cmake --install"), HasSubstr("--headless")));
}

TEST(FrontEndModule, AFileThatIsNoModuleIsToldAsUnloadableWithItsNameAndWhatToDo) {
    orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "orbivore-desktop.so";
    std::ofstream(file) << "not a shared library";
    const auto opened = openFrontEndFrom({file}, WindowRequest{});
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.error(), AllOf(HasSubstr(file.string() + " could not be loaded"),
                                      HasSubstr("install-deps.sh"), HasSubstr("--headless")));
}

}  // namespace
}  // namespace orbivore::app
