// The small buttons around the loading flow: the continue button that wakes once a game
// was started, the resume-and-remove button, and the hand-over to the loading screen.

#include <gtest/gtest.h>

#include "frontend/continue_game.h"
#include "frontend/destroy_btn.h"
#include "frontend/loading_screen_starter.h"
#include "platform/scene_loading_screen.h"
#include "platform/widgets.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Registers only a builder; the objects exist once the scene is started. Each load of "menu"
// builds them anew, so whatever a test changed on the old button is gone on the next visit.
void addMenu(TestEngine& t) {
    t.library().add("menu", [](engine::World& w) {
        SceneObject& button = w.createObject("ContinueButton");
        Button& start = w.addComponent<Button>(button);
        w.addComponent<ContinueGame>(w.createObject("Menu"), [&](ContinueGame& c) {
            c.startButton = ComponentRef<Button>(button.ref(), &start);
        });
    });
}

// Looks the button up in the world that is running now. Call it again after a load instead of
// keeping the reference. It has no null check, so the menu must be the running scene.
Button& continueButton(TestEngine& t) {
    return *t.world().findByName("ContinueButton")->component<Button>();
}

TEST(ContinueGame, TheButtonSleepsUntilAGameWasStartedAndWakesInEveryLaterVisit) {
    TestEngine t;
    addMenu(t);
    ASSERT_TRUE(t.engine().start("menu"));
    t.frame();
    EXPECT_FALSE(continueButton(t).interactable);

    // HiddenButton() stores 1 under "startButton" and flushes the preferences. The stored value is
    // what carries the news over to the next visit, since the scene itself is rebuilt.
    t.world().findByName("Menu")->component<ContinueGame>()->HiddenButton();
    EXPECT_EQ(t.prefs().getInt("startButton", 0), 1);
    EXPECT_EQ(t.prefs().saves, 1) << "flushed at once";

    t.world().load("menu");
    t.frame();
    t.frame();
    EXPECT_TRUE(continueButton(t).interactable);
}

TEST(DestroyBtn, ResumeLetsTimeRunAndRemovesTheObject) {
    TestEngine t;
    SceneObject& panel = t.object("Panel");
    DestroyBtn& button =
        t.add<DestroyBtn>(t.object("Resume"), [&](DestroyBtn& d) { d.Object = panel.ref(); });
    // Time is stopped first, so the scale of 1 checked below can only come from Resume().
    t.clock().setTimeScale(0);
    t.frame();
    ASSERT_TRUE(t.world().findByName("Panel"));
    button.Resume();
    t.frame();
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_FALSE(t.world().findByName("Panel"));
}

// The flag belongs to the class and is kept in the engine's class-wide store, so setting it there
// reaches the component without calling Resume(). The component then resumes, clears the flag and
// removes its object by itself.
TEST(DestroyBtn, WhileGameIsPausedIsSetTheNextFrameStepResumes) {
    TestEngine t;
    SceneObject& panel = t.object("Panel");
    t.add<DestroyBtn>(t.object("Resume"), [&](DestroyBtn& d) { d.Object = panel.ref(); });
    t.frame();
    // With the time scale at 0 the step that reads the flag must still run, otherwise nothing
    // could ever start time again.
    t.clock().setTimeScale(0);
    t.engine().classWide().get<DestroyBtn::ClassWide>().GameIsPaused = true;
    t.frame();
    t.frame();
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_FALSE(t.engine().classWide().get<DestroyBtn::ClassWide>().GameIsPaused);
    EXPECT_FALSE(t.world().findByName("Panel"));
}

// Title scene with the starter and the loading screen on one object, "SceneLoader". Space reaches
// LoadingScreenStarter, which passes its SceneName to SceneLoadingScreen, which shows the panel
// and loads.
class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        t.library().add("title", [](engine::World& w) {
            // The last argument makes the panel start inactive. findByName() passes over inactive
            // objects, so in these tests finding "LoadingPanel" means that it is showing.
            SceneObject& screen = w.createObject("LoadingPanel", "Untagged", nullptr, false);
            SceneObject& loader = w.createObject("SceneLoader");
            w.addComponent<SceneLoadingScreen>(loader, [&](SceneLoadingScreen& s) {
                s.screen = screen.ref();
                s.minimumSeconds = 0.5f;
            });
            w.addComponent<LoadingScreenStarter>(loader);
        });
        // No test sets SceneName to this; it has to match the starter's default, or the hand-over
        // on Space would be refused as an unknown scene.
        t.library().add("LoadExample", [](engine::World& w) { w.createObject("Runner"); });
        t.engine().start("title");
        t.frame();
    }
    void pressSpace() {
        engine::InputFrame frame;
        frame.keysPressed = {keys::Space};
        t.frame(1.0f / 60, frame);
    }
    TestEngine t;
};

TEST_F(LoadingScreenTest, SpaceHandsTheSceneToTheLoadingScreenWhichShowsItselfThenLoads) {
    pressSpace();
    EXPECT_TRUE(t.world().findByName("LoadingPanel"));
    // With the minimum at 0.5 s, the first 0.3 s ends too early for the change, and the second
    // brings the total to 0.6 s, past it.
    t.seconds(0.3);
    EXPECT_EQ(t.world().name(), "title") << "the screen stays up for its minimum time";
    t.seconds(0.3);
    EXPECT_EQ(t.world().name(), "LoadExample");
}

TEST_F(LoadingScreenTest, TheSceneIsHandedOverOnceHoweverOftenSpaceIsPressed) {
    pressSpace();
    pressSpace();
    pressSpace();
    EXPECT_TRUE(t.world().findByName("SceneLoader")->component<LoadingScreenStarter>()->loaded);
    // SceneLoadingScreen logs this when asked twice, so its absence shows that the starter's
    // loaded flag stopped the later presses before they got there.
    EXPECT_FALSE(t.log().contains("is loading already")) << "later presses hand nothing over";
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsRefusedAndTheScreenStaysHidden) {
    // Changed after the scene has started: the starter reads SceneName at the press, not at its
    // start.
    t.world().findByName("SceneLoader")->component<LoadingScreenStarter>()->SceneName = "Nowhere";
    pressSpace();
    t.seconds(1);
    EXPECT_EQ(t.world().name(), "title");
    EXPECT_FALSE(t.world().findByName("LoadingPanel"));
    EXPECT_TRUE(t.log().contains("cannot load \"Nowhere\""));
}

// Calls LoadScene() directly, because the starter would hold back a second request. The result
// tells whether the load was accepted, and a refused one leaves the first running to its end.
TEST_F(LoadingScreenTest, ASecondLoadWhileLoadingIsRefused) {
    SceneLoadingScreen& screen = *t.world().findByName("SceneLoader")->component<SceneLoadingScreen>();
    EXPECT_TRUE(screen.LoadScene("LoadExample"));
    EXPECT_FALSE(screen.LoadScene("title"));
    EXPECT_TRUE(t.log().contains("is loading already"));
    t.seconds(1);
    EXPECT_EQ(t.world().name(), "LoadExample");
}

}  // namespace
}  // namespace orbivore
