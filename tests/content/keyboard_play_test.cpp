// The game played without a mouse, in the real content: Escape and a controller pause and
// resume the Timer, Relax and Battle rounds through their own buttons, the arrow keys steer
// the orb, the way out of a lost round and the menus are walked with the arrow keys and Enter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/widgets.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

// Plays the real scenes with key presses alone and reads the outcome from the time scale, the
// focused button, the named panels and the list of loaded scenes. Each test calls start first,
// which opens a scene and runs two frames, then presses keys and checks the state after them. The
// engine and its world live in one ContentEngine per test, so a test that starts several scenes
// carries the load history and the clock from one to the next. A scene change is checked after one
// further frame.
class KeyboardPlay : public ::testing::Test {
protected:
    void start(const char* scene) {
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start(scene));
        game.frames(2);
    }
    void press(int code) { game.press(code); }
    // No focus reads as "nothing", so a null reference is not followed and a failed comparison
    // prints a readable word.
    std::string focused() {
        ObjectRef focus = game.engine().ui().focused();
        return focus ? focus->name() : "nothing";
    }
    const std::vector<std::string>& loads() { return game.world().loadHistory(); }

    ContentEngine game;
};

TEST_F(KeyboardPlay, EscapeOrTheControllersStartPausesTheTimerRoundAndTheSameKeysResumeIt) {
    start("timer2");
    game.seconds(3.1);  // past the countdown
    // The third pair resumes with a different button from the one that paused.
    const int keyPairs[][2] = {{keys::Escape, keys::Escape},
                               {keys::GamepadStart, keys::GamepadStart},
                               {keys::GamepadStart, keys::GamepadB}};
    for (const auto& [pause, resume] : keyPairs) {
        SCOPED_TRACE(keys::name(pause) + " then " + keys::name(resume));
        press(pause);
        EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
        EXPECT_TRUE(game.named("pauseMenuUI"));
        press(resume);
        EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
        EXPECT_FALSE(game.named("pauseMenuUI"));
    }
}

TEST_F(KeyboardPlay, EscapeIsRefusedAsThePauseButtonIsAtTimeUpAndDuringAnAdOffer) {
    start("timer2");
    game.seconds(3.1);
    // An object made by hand plays the part of the offer; while it exists Escape must leave the
    // time running.
    ObjectRef offer = game.world().createObject("AdOffer", "INTERSTITIAL").ref();
    press(keys::Escape);
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    EXPECT_FALSE(game.named("pauseMenuUI"));
    // With the offer gone, the refusal checked below can only come from the end of the round.
    game.world().destroy(offer);

    game.seconds(61.5, 1.0f / 30);
    ASSERT_TRUE(game.world().exists("timesup"));
    ASSERT_TRUE(game.named("TripleMenu"));
    // The time scale at the end of the round is not assumed to be 0 or 1; Escape only has to leave
    // it as it was.
    const float timeScale = game.clock().timeScale();
    press(keys::Escape);
    EXPECT_FALSE(game.named("pauseMenuUI"));
    EXPECT_TRUE(game.named("TripleMenu"));
    EXPECT_FLOAT_EQ(game.clock().timeScale(), timeScale);
    // The one load is the scene the test started, so Escape did not leave the round either.
    EXPECT_EQ(loads().size(), 1u);
}

TEST_F(KeyboardPlay, TheArrowKeysSteerTheOrbAndThePausePanelTakesThemToItsButtons) {
    start("timer2");
    engine::InputFrame overTheOrb;
    // Half the screen size is its centre, 640 by 360 on a 1280 by 720 screen. The pointer is
    // placed there first so that the arrow key moves it from a known point.
    overTheOrb.pointer = game.engine().rendering().screenSize() * 0.5f;
    game.engine().runFrame(1.0f / 60, overTheOrb);
    game.seconds(3.1);
    const Vec3 before = game.world().find("player")->transform().position();
    engine::InputFrame right;
    // The key is given to a single frame; the second that follows lets the orb fly after the moved
    // pointer.
    right.keysPressed = {keys::RightArrow};
    game.engine().runFrame(1.0f / 60, right);
    game.seconds(1);
    const Vec3 after = game.world().find("player")->transform().position();
    EXPECT_GT(after.x - before.x, 1) << "the orb flies toward the pointer the key moved right";
    // The key shifts the pointer sideways only, so the height must stay the same within the
    // tolerance.
    EXPECT_NEAR(after.y, before.y, 0.01);
    EXPECT_EQ(focused(), "nothing");

    press(keys::Escape);
    EXPECT_EQ(focused(), "ResumeButton") << "the keyboard is in use: the panel shows its focus at once";
    // Taken while the panel is open and compared exactly afterwards: Down must move the focus and
    // leave the steering pointer alone.
    const Vec2 pointer = game.engine().input().pointerPosition();
    press(keys::DownArrow);
    EXPECT_EQ(game.engine().input().pointerPosition(), pointer) << "the open panel takes the keys";
    EXPECT_EQ(focused(), "ControlsButton");
    press(keys::Return);
    EXPECT_TRUE(game.named("ControleTable"));
    EXPECT_EQ(focused(), "CloseControlsButton") << "the help table in front takes the focus";
    press(keys::Escape);
    EXPECT_FALSE(game.named("ControleTable"));
    EXPECT_EQ(focused(), "ControlsButton") << "and gives it back";
}

TEST_F(KeyboardPlay, ARelaxRoundAndABattleLevelArePausedResumedAndLeftWithKeysAlone) {
    struct Case {
        const char* scene;
        const char* toMenu;  // the pause panel's MAIN MENU, its lowest button
    };
    // Both cases run in the same game, so the load history grows across them and the checks look
    // at its last entry, not its size.
    for (const Case& c : {Case{"relax", "QuitToMenuButton"}, Case{"level3", "MainMenuButton"}}) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        game.seconds(1);
        const int keyPairs[][2] = {{keys::Escape, keys::Escape}, {keys::GamepadStart, keys::GamepadB}};
        for (const auto& [pause, resume] : keyPairs) {
            SCOPED_TRACE(keys::name(pause) + " then " + keys::name(resume));
            press(pause);
            EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
            EXPECT_TRUE(game.named("pauseMenuUI"));
            press(resume);
            EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
            EXPECT_FALSE(game.named("pauseMenuUI"));
        }
        press(keys::Escape);
        for (int i = 0; i < 4; ++i)  // the first shows the focus, on RESUME, unless it shows already
            press(keys::DownArrow);
        ASSERT_EQ(focused(), c.toMenu);
        press(keys::Return);
        game.frames(1);
        EXPECT_EQ(loads().back(), "firstscene");
        // Leaving from the pause panel must also undo the pause, or the main menu would open with
        // its time stopped.
        EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    }
}

TEST_F(KeyboardPlay, AfterALostBattleOrRelaxRoundTheKeysReachTheWayOut) {
    struct Case {
        const char* scene;
        const char* panel;  // in front once the round is lost
        const char* first;  // its first button, which starts again
        const char* loads;
    };
    // A battle lost on level5 goes back to Level1 and not to level5, while Relax restarts itself.
    for (const Case& c : {Case{"Level1", "ImageGO", "GameOverRestartButton", "Level1"},
                          Case{"level5", "ImageGO", "GameOverRestartButton", "Level1"},
                          Case{"relax", "TripleMenu", "PlayAgainButton", "relax"}}) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        game.seconds(0.5);
        // Two hits lose the round. Each uses a new rock and hands the contact with the player
        // straight to the world, so the test does not wait for debris to drift in; the frame after
        // each lets the game react.
        for (int i = 0; i < 2; ++i) {
            ObjectRef rock = game.world().createObject("rock", "Debris").ref();
            game.world().deliverContacts2D({{game.world().find("player"), rock}});
            game.frames(1);
        }
        game.seconds(0.5);
        ASSERT_TRUE(game.named(c.panel));
        press(keys::Escape);
        EXPECT_FALSE(game.named("pauseMenuUI")) << "a lost round is not paused";
        press(keys::UpArrow);  // shows the focus on the panel's first button, or keeps it there
        EXPECT_EQ(focused(), c.first);
        press(keys::Return);
        game.frames(1);
        EXPECT_EQ(loads().back(), c.loads);
        EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    }
}

TEST_F(KeyboardPlay, TheMainMenuIsWalkedWithTheArrowKeysAndEnterPressesTheFocusedButton) {
    start("firstscene");
    // Enter without a focus must press nothing: no button gains the focus and no second scene
    // loads.
    press(keys::Return);
    EXPECT_EQ(focused(), "nothing");
    EXPECT_EQ(loads().size(), 1u);
    // The first arrow only shows the focus, on the Timer button; the second one moves it.
    press(keys::DownArrow);
    EXPECT_EQ(focused(), "TimerButton");
    press(keys::DownArrow);
    const std::string below = focused();
    EXPECT_NE(below, "TimerButton");
    // Screen heights grow upward, so the lower button's top edge must lie under the Timer button's
    // bottom edge: if that one begins at 300, this one must end below 300.
    EXPECT_LT(game.named(below)->component<RectTransform>()->screenRect().max.y,
              game.named("TimerButton")->component<RectTransform>()->screenRect().min.y);
    press(keys::UpArrow);
    EXPECT_EQ(focused(), "TimerButton");
    press(keys::Escape);
    EXPECT_EQ(loads().size(), 1u) << "Escape does nothing on the main menu";
    press(keys::Return);
    game.frames(1);
    EXPECT_EQ(loads().back(), "timer2");
}

TEST_F(KeyboardPlay, OnTheRecordsScreenASliderStepsAConfirmationKeepsTheFocusAndEscapeLeads) {
    start("settings");
    press(keys::DownArrow);
    EXPECT_EQ(focused(), "BackButton");
    press(keys::UpArrow);
    ASSERT_EQ(focused(), "MusicSlider");
    const Slider& music = *game.named("MusicSlider")->component<Slider>();
    // Each arrow press steps the slider by 4: from 0, left gives -4 and right gives 0 again. The
    // mixer must follow without the screen being left.
    const float full = music.value();
    press(keys::LeftArrow);
    EXPECT_FLOAT_EQ(music.value(), full - 4);
    EXPECT_FLOAT_EQ(game.engine().audio().mixer().parameter("musicVolume"), full - 4);
    press(keys::RightArrow);
    EXPECT_FLOAT_EQ(music.value(), full);

    for (int i = 0; i < 4; ++i)
        press(keys::Tab);  // the effects slider, BACK, QUALITY, QUIT GAME
    ASSERT_EQ(focused(), "QuitButton");
    press(keys::Return);
    ASSERT_TRUE(game.named("ExitTable"));
    EXPECT_EQ(focused(), "CancelQuitButton") << "the safe answer first";
    // Arrows and Tab are mixed so that neither way of moving can carry the focus to the buttons
    // behind the confirmation.
    for (int key : {keys::LeftArrow, keys::UpArrow, keys::UpArrow, keys::Tab, keys::Tab, keys::LeftArrow})
        press(key);
    EXPECT_EQ(focused(), "ConfirmQuitButton") << "the focus stays in the confirmation";
    press(keys::Escape);
    EXPECT_FALSE(game.named("ExitTable"));
    EXPECT_FALSE(game.engine().quitRequested());
    // Closing the confirmation returns the focus to the button that opened it.
    EXPECT_EQ(focused(), "QuitButton");
    EXPECT_EQ(loads().size(), 1u) << "the confirmation's Escape only closed it";

    // With no confirmation open, the same key now leaves the screen for the main menu.
    press(keys::Escape);
    game.frames(1);
    EXPECT_EQ(loads().back(), "firstscene");
}

}  // namespace
}  // namespace orbivore
