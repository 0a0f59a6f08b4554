// The loading scene: the level loads behind it and waits for the key, or a click, and a
// level that cannot load sends the player back to the runner's menu.

#include "frontend/game_loading.h"

#include <gtest/gtest.h>

#include "frontend/loading_flow_scenes.h"
#include "platform/widgets.h"

namespace orbivore {
namespace {

using testing::addFlowScene;
using testing::levelName;
using testing::TestEngine;

// Loading scene with its icon showing and its prompt hidden. GameLoading takes the level from
// levelName(t), loads it in the background and holds it back until the key is pressed or
// Continue() is called.
class GameLoadingTest : public ::testing::Test {
protected:
    GameLoadingTest() {
        addFlowScene(t, "MainMenu");
        addFlowScene(t, "LevelA");
        addFlowScene(t, "Loading", [](engine::World& w) {
            SceneObject& icon = w.createObject("Icon");
            SceneObject& info = w.createObject("Info", "Untagged", nullptr, false);
            SceneObject& loader = w.createObject("Loader");
            GameLoading& loading = w.addComponent<GameLoading>(loader, [&](GameLoading& g) {
                g.loadingIcon = icon.ref();
                g.loadingInfo = info.ref();
            });
            // The screen-wide button a click or touch lands on.
            SceneObject& screen = w.createObject("TapAnywhere");
            // The handler outlives this builder, but its reference is to the component itself, not
            // to a local variable. Button and component belong to the same scene.
            w.addComponent<Button>(screen, [&](Button& b) {
                b.onClick.push_back(
                    HandlerBinding([&loading](const HandlerArgument&) { loading.Continue(); }, {}));
            });
        });
    }
    // The level name is set before the start, so it is there when GameLoading first looks for it.
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void enterLoading(const std::string& level) {
        levelName(t) = level;
        ASSERT_TRUE(t.engine().start("Loading"));
    }
    engine::InputFrame space() {
        engine::InputFrame frame;
        frame.keysPressed = {keys::Space};
        return frame;
    }
    // False for an object that is inactive as well as for one that is not found.
    bool shown(const char* name) {
        ObjectRef object = t.world().findByName(name);
        return object && object.isActive();
    }
    const std::string& running() { return t.world().name(); }
    TestEngine t;
};

TEST_F(GameLoadingTest, TheLevelLoadsBehindThePromptAndTakesOverAtTheKey) {
    enterLoading("LevelA");
    t.frame();
    EXPECT_TRUE(shown("Icon"));
    EXPECT_FALSE(shown("Info"));
    // Plenty of frames for the load to finish: the icon gives way to the prompt, but the scene
    // must not change without the key.
    t.frames(30);
    EXPECT_EQ(running(), "Loading") << "the loaded level is held back";
    EXPECT_FALSE(shown("Icon"));
    EXPECT_TRUE(shown("Info"));
    t.frame(1.0f / 60, space());
    EXPECT_EQ(running(), "LevelA");
}

TEST_F(GameLoadingTest, AClickOrTouchLetsTheLevelTakeOverAsTheKeyDoes) {
    enterLoading("LevelA");
    t.frames(3);
    engine::InputFrame click;
    // Goes through the button's onClick to Continue(), with no key involved.
    click.clicks = {"TapAnywhere"};
    t.frame(1.0f / 60, click);
    EXPECT_EQ(running(), "LevelA");
}

// The first press comes while the level is still loading. It must not be saved up, or the level
// would take over unasked as soon as it was ready.
TEST_F(GameLoadingTest, AKeyPressedBeforeTheLevelIsHeldBackIsUndoneAndMustBeRepeated) {
    enterLoading("LevelA");
    t.frame(1.0f / 60, space());
    engine::InputFrame release;
    // Space has to go up before the second press can count as a new one.
    release.keysReleased = {keys::Space};
    t.frame(1.0f / 60, release);
    t.frames(10);
    EXPECT_EQ(running(), "Loading");
    t.frame(1.0f / 60, space());
    EXPECT_EQ(running(), "LevelA");
}

// An empty name and a name that is not built end the same way but log different messages. Both
// passes share one engine, and enterLoading() leaves the menu again for the second.
TEST_F(GameLoadingTest, WithoutALevelToLoadThePlayerGoesBackToTheMenu) {
    for (const char* level : {"", "LevelZ"}) {
        enterLoading(level);
        t.frame();
        t.frame();
        EXPECT_EQ(running(), "MainMenu") << level;
    }
    EXPECT_TRUE(t.log().contains("The loading scene has no level to load"));
    EXPECT_TRUE(t.log().contains("The loading scene cannot load \"LevelZ\""));
}

TEST_F(GameLoadingTest, AnotherKeyCanBeChosen) {
    enterLoading("LevelA");
    // Set after the start and still obeyed, so the key is read when input is checked. It replaces
    // Space instead of adding to it.
    t.world().findByName("Loader")->component<GameLoading>()->_keyCode = keys::Return;
    t.frames(3);
    t.frame(1.0f / 60, space());
    EXPECT_EQ(running(), "Loading");
    engine::InputFrame enter;
    enter.keysPressed = {keys::Return};
    t.frame(1.0f / 60, enter);
    EXPECT_EQ(running(), "LevelA");
}

}  // namespace
}  // namespace orbivore
