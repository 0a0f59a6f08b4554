// The level buttons of the lane runner: through the loading scene to a level, the
// remembered last level, back to the runner's menu, quitting; and the end-of-level trigger.

#include "frontend/load_level.h"

#include <gtest/gtest.h>

#include "frontend/game_finish.h"
#include "frontend/loading_flow_scenes.h"
#include "platform/physics.h"

namespace orbivore {
namespace {

using testing::addFlowScene;
using testing::buttons;
using testing::levelName;
using testing::TestEngine;

// Registers every scene the buttons can lead to. A level is reached in two steps: its name goes
// into levelName(t), then "Loading" runs and picks it up.
class LoadLevelTest : public ::testing::Test {
protected:
    LoadLevelTest() {
        for (const char* scene : {"MainMenu", "Loading", "LevelA", "LevelB"})
            addFlowScene(t, scene);
    }
    // The extra frame lets the scene's components run before a test presses anything.
    void startIn(const char* scene) {
        ASSERT_TRUE(t.engine().start(scene));
        t.frame();
    }
    const std::string& running() { return t.world().name(); }
    TestEngine t;
};

TEST_F(LoadLevelTest, ALevelButtonNamesTheLevelAndGoesToTheLoadingScene) {
    startIn("MainMenu");
    buttons(t).LoadScene("LevelA");
    // The button only asks for the scene; the change shows after the next frame.
    t.frame();
    EXPECT_EQ(running(), "Loading");
    EXPECT_EQ(levelName(t), "LevelA");
}

// The check comes before the name is stored, so a refused level leaves "LevelA" in place. Each
// pass starts in LevelA again because the one before ended in the menu.
TEST_F(LoadLevelTest, ALevelThatIsNotBuiltLeadsBackToTheMenuAndKeepsTheLevelName) {
    for (const char* level : {"", "LevelZ"}) {
        startIn("LevelA");
        levelName(t) = "LevelA";
        buttons(t).LoadScene(level);
        t.frame();
        EXPECT_EQ(running(), "MainMenu") << level;
        EXPECT_EQ(levelName(t), "LevelA") << level;
        EXPECT_TRUE(t.log().contains("the level \"" + std::string(level) + "\" is not in the build list"))
            << level;
    }
}

TEST_F(LoadLevelTest, ContinueGoesToTheRememberedLevelOrBackToTheMenuWhenThereIsNone) {
    startIn("MainMenu");
    buttons(t).ContinueGame();
    t.frame();
    EXPECT_EQ(running(), "MainMenu");
    // The menu was running already, so this log line is what shows that the missing level was
    // noticed.
    EXPECT_TRUE(t.log().contains("there is no level to continue yet"));

    // Written straight into the preferences, as an earlier visit to the menu button would have
    // left it. From here ContinueGame() follows the same path as a level button.
    t.prefs().setString("lastLevel", "LevelB");
    buttons(t).ContinueGame();
    t.frame();
    EXPECT_EQ(running(), "Loading");
    EXPECT_EQ(levelName(t), "LevelB");
}

TEST_F(LoadLevelTest, TheMenuButtonLetsTimeRunRemembersTheLevelFlushesAndLeaves) {
    startIn("LevelA");
    levelName(t) = "LevelA";
    t.clock().setTimeScale(0);
    // Counted from here, so the check below sees exactly one flush made by MainMenu().
    const int savesBefore = t.prefs().saves;
    buttons(t).MainMenu();
    // Checked before the next frame: time, preference and flush are all settled within the call,
    // while the level is still the running scene.
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_EQ(t.prefs().getString("lastLevel", ""), "LevelA");
    EXPECT_EQ(t.prefs().saves, savesBefore + 1);
    t.frame();
    EXPECT_EQ(running(), "MainMenu");
}

// levelName(t) is empty here, and an empty name must not overwrite the stored one, or Continue
// would have nowhere to go.
TEST_F(LoadLevelTest, WithNoLevelChosenTheMenuButtonKeepsTheLevelRememberedBefore) {
    t.prefs().setString("lastLevel", "LevelB");
    startIn("LevelA");
    buttons(t).MainMenu();
    EXPECT_EQ(t.prefs().getString("lastLevel", ""), "LevelB");
}

TEST_F(LoadLevelTest, SaveAndQuitRemembersTheLevelQuitAloneDoesNot) {
    startIn("LevelA");
    // Differs from the running scene on purpose: what gets remembered is the chosen level name,
    // not the name of the scene.
    levelName(t) = "LevelB";
    // The plain exit has to come first, since the saving one creates the key whose absence is
    // checked. Quitting is only a request, so the test can go on to the second call.
    buttons(t).ApplicationExit();
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_FALSE(t.prefs().hasKey("lastLevel"));
    buttons(t).ApplicationExitSave();
    EXPECT_EQ(t.prefs().getString("lastLevel", ""), "LevelB");
    EXPECT_GE(t.prefs().saves, 1);
}

// A finish line on the level and something tagged `tag` running into it.
void addFinishLine(engine::World& w, const std::string& tag, const std::string& next) {
    SceneObject& finish = w.createObject("Finish");
    // The centres start 10 apart and the radii add up to 1.5, so nothing touches until a test
    // moves the runner.
    finish.transform().setPosition({0, 0, 10});
    w.addComponent<SphereTrigger>(finish, [](SphereTrigger& s) { s.radius = 1; });
    w.addComponent<GameFinish>(finish, [&](GameFinish& g) { g.level = next; });
    SceneObject& runner = w.createObject("Runner", tag);
    w.addComponent<SphereTrigger>(runner, [](SphereTrigger& s) { s.radius = 0.5f; });
}

// Puts the runner on the centre of the finish and runs a frame in which the overlap is noticed.
// The scene change it asks for needs the caller's next frame.
void runIntoTheFinish(TestEngine& t) {
    t.world().findByName("Runner")->transform().setPosition({0, 0, 10});
    t.frame(0.05f);
}

TEST_F(LoadLevelTest, ThePlayerReachingTheFinishGoesOnToTheNextLevelThroughLoading) {
    addFlowScene(t, "Run", [](engine::World& w) { addFinishLine(w, "Player", "LevelB"); });
    startIn("Run");
    runIntoTheFinish(t);
    t.frame();
    EXPECT_EQ(running(), "Loading");
    EXPECT_EQ(levelName(t), "LevelB");
}

// The tag comparison is case-sensitive, so "player" fails just as "Untagged" does. The scene stays
// and no level name is set.
TEST_F(LoadLevelTest, OnlyTheTagPlayerWithACapitalCountsAtTheFinish) {
    for (const char* tag : {"player", "Untagged"}) {
        // The tag is part of the scene name, which gives each pass its own scene: "Runplayer",
        // then "RunUntagged".
        addFlowScene(t, std::string("Run") + tag,
                     [tag](engine::World& w) { addFinishLine(w, tag, "LevelB"); });
        startIn(("Run" + std::string(tag)).c_str());
        runIntoTheFinish(t);
        t.frame();
        EXPECT_EQ(running(), "Run" + std::string(tag));
        EXPECT_EQ(levelName(t), "") << tag;
    }
}

// The finish treats an unbuilt level as the level buttons do: back to the menu, with the refused
// name in the log.
TEST_F(LoadLevelTest, AFinishNamingALevelNotBuiltLeadsBackToTheMenu) {
    addFlowScene(t, "Run", [](engine::World& w) { addFinishLine(w, "Player", "Level99"); });
    startIn("Run");
    runIntoTheFinish(t);
    t.frame();
    EXPECT_EQ(running(), "MainMenu");
    EXPECT_TRUE(t.log().contains("Finish: the level \"Level99\" is not in the build list"));
}

}  // namespace
}  // namespace orbivore
