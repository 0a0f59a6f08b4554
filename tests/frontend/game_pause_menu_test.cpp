// The Escape-key pause menu: Escape only ever opens it, ResumeGame closes it.

#include <gtest/gtest.h>

#include "frontend/game_pause_menu.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Starts with the cursor hidden and locked, as during play, so that a test can see the menu free
// it.
class GamePauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.engine().input().setCursorVisible(false);
        t.engine().input().setCursorLock(CursorLock::Locked);
        t.frame();
    }

    // Press and release get a frame each, so a second call is a new press and not a key still
    // held.
    void pressEscape() {
        engine::InputFrame press;
        press.keysPressed = {keys::Escape};
        t.frame(1.0f / 60, press);
        engine::InputFrame release;
        release.keysReleased = {keys::Escape};
        t.frame(1.0f / 60, release);
    }

    // The order of these members matters: the ones below are initialised from t, and menu also
    // needs panel.
    TestEngine t;
    SceneObject& panel = t.object("PausePanel", "Untagged", false);
    GamePauseMenu& menu =
        t.add<GamePauseMenu>(t.object("Menu"), [&](GamePauseMenu& m) { m.pauseMenuUi = panel.ref(); });
    Input& input = t.engine().input();
    // A live reference into the class-wide store, so tests both read and set the flag the menu
    // uses.
    bool& isPaused = t.engine().classWide().get<GamePauseMenu::ClassWide>().IsPaused;
};

TEST_F(GamePauseMenuTest, EscapeOpensTheMenuAndFreesTheCursor) {
    pressEscape();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 0);
    EXPECT_TRUE(input.cursorVisible());
    EXPECT_EQ(input.cursorLock(), CursorLock::None);
    // The flag stays false although the menu is open, so it can't be used to ask whether the game
    // is paused.
    EXPECT_FALSE(isPaused);
}

TEST_F(GamePauseMenuTest, EscapeWhileOpenKeepsItOpen) {
    pressEscape();
    pressEscape();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 0);
    EXPECT_FALSE(isPaused);
}

TEST_F(GamePauseMenuTest, NothingHappensWithoutEscape) {
    t.frames(3);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_FALSE(input.cursorVisible());
}

TEST_F(GamePauseMenuTest, ResumeGameHidesTheMenuAndCursorButKeepsTheLockMode) {
    pressEscape();
    // Confined is neither the Locked of SetUp nor the None set on opening, so finding it
    // afterwards proves that ResumeGame() left the lock mode alone.
    input.setCursorLock(CursorLock::Confined);
    menu.ResumeGame();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 1);
    EXPECT_FALSE(input.cursorVisible());
    EXPECT_EQ(input.cursorLock(), CursorLock::Confined);
    EXPECT_FALSE(isPaused);
}

// With the flag already true, Escape takes the other branch: it clears the flag and does not open
// the menu.
TEST_F(GamePauseMenuTest, EscapeOnlyClearsTheFlagWhenOtherCodeSetIt) {
    isPaused = true;
    pressEscape();
    EXPECT_FALSE(isPaused);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(t.clock().timeScale(), 1);
}

}  // namespace
}  // namespace orbivore
