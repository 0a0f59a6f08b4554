// Whole Timer rounds in the real "timer2" scene, driven by scripted input and contacts.

#include <gtest/gtest.h>

#include "arena/chrono.h"
#include "arena/movenew.h"
#include "frontend/button_clicks.h"
#include "platform/audio.h"
#include "platform/handler_binding.h"
#include "platform/widgets.h"
#include "support/content_engine.h"

namespace orbivore {
namespace {

using testing::ContentEngine;

// Plays rounds of the "timer2" scene from start to finish and checks them through labels, stored
// preferences, active objects and the clock's time scale. SetUp starts the scene, pastCountdown
// brings play to normal speed, and the other helpers hand contacts straight to the world, so
// nothing has to be steered into anything. Clicks enter either by object name in an InputFrame,
// which tries the handlers alone, or at a screen point through clickAt, which also tries what lies
// in front. Most tests must get past the countdown first, because the time scale is 0 until it
// ends.
class TimerScene : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on content that
    // failed to load or a scene that did not start.
    void SetUp() override {
        ASSERT_EQ(game.error(), "");
        ASSERT_TRUE(game.engine().start("timer2"));
    }

    // Past the start countdown: play runs at normal speed.
    void pastCountdown() {
        // The captions 3, 2 and 1 last a real second each, so 3.1 s ends just beyond the last of
        // them.
        game.seconds(3.1);
        ASSERT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    }

    // Looks objects up by tag, where game.named goes by object name. The fatal assertion leaves
    // only this helper; the calling test carries on.
    void touch(std::string_view tag) {
        ObjectRef orb = game.world().find("player");
        ObjectRef other = game.world().find(tag);
        ASSERT_TRUE(orb && other) << "no active \"" << tag << "\" to touch";
        game.world().deliverContacts2D({{orb, other}});
    }

    // Two unshielded debris hits, and the 0.3 s until the game-over image shows.
    void loseTheRound() {
        pastCountdown();
        // The debris field is laid as play begins; these frames give touch something to find.
        game.frames(5);
        touch("Debris");
        // The frame keeps the two contacts apart, so the first is the warning and the second the
        // loss.
        game.frames(1);
        touch("Debris");
        game.seconds(0.4);
        ASSERT_TRUE(game.world().exists("freezeGame"));
    }

    // Makes its own food instead of looking for a laid piece. One call is worth 10 points, so the
    // score a test expects is ten times its calls.
    void eatScoringFood() {
        ObjectRef food = game.world().createObject("food2(Clone)", "food2").ref();
        game.world().deliverContacts2D({{game.world().find("player"), food}});
    }

    // GoogleTest builds a new fixture for each test, so every test has an engine of its own.
    ContentEngine game;
};

// The round's clock still reads its full minute while time is frozen. The second half looks just
// five frames into play, early enough for the debris count to equal the mover's limit exactly.
TEST_F(TimerScene, StartsFrozenBehindTheCountdownThenLaysTheDebrisField) {
    game.frames(1);
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    EXPECT_EQ(game.label("Clock"), "01:00");
    EXPECT_TRUE(game.named("countDown"));
    pastCountdown();
    game.frames(5);
    EXPECT_FALSE(game.named("countDown"));
    const auto* mover = game.named("Orb")->component<Movenew>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(game.world().count("Debris"), static_cast<std::size_t>(mover->maxDebrisCount))
        << "the field the orb's mover lays, before any rock roams in";
    EXPECT_GT(game.world().count("food2"), 0u);
    EXPECT_EQ(game.label("Letters"), "SCORE: 0");
    EXPECT_EQ(game.label("VetraScore"), "0");
}

TEST_F(TimerScene, TheCountdownShowsThreeTwoOneAsItsRealSecondsPass) {
    // Each sample falls in the middle of its second, half a second from the nearest change of
    // caption.
    const struct {
        double at;  // real seconds since the scene started
        const char* shown;
    } steps[] = {{0.5, "3"}, {1.5, "2"}, {2.5, "1"}};
    for (const auto& step : steps) {
        // The steps are absolute times, so only the remainder is run: from 0.5 to 1.5 that is 1.0
        // s. Measuring from the real clock keeps frame rounding from adding up, and game time
        // would not do, as it stands still here.
        game.seconds(step.at - game.clock().realTime());
        SCOPED_TRACE(step.at);
        EXPECT_EQ(game.label("countDown"), step.shown);
        EXPECT_TRUE(game.named("GetReadyCaption"));
        EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    }
    game.seconds(3.1 - game.clock().realTime());
    EXPECT_FALSE(game.named("countDown")) << "gone when play begins";
    EXPECT_FALSE(game.named("GetReadyCaption"));
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
}

TEST_F(TimerScene, ADebrisHitWarnsAndASecondOneLosesTheRound) {
    pastCountdown();
    game.frames(5);
    touch("Debris");
    game.frames(1);
    // named finds active objects only, so the same call that shows the warning here shows below
    // that the loss has hidden it.
    EXPECT_TRUE(game.named("YouLostControl"));
    EXPECT_FALSE(game.world().exists("freezeGame"));
    touch("Debris");
    game.frames(1);
    EXPECT_TRUE(game.world().exists("freezeGame"));
    EXPECT_FALSE(game.named("YouLostControl"));
    game.seconds(0.4);
    EXPECT_TRUE(game.named("ImageGO")) << "the game-over image follows 0.3 s later";
}

// The clock still runs after a loss, but the game-over image need not be waited out: its
// buttons leave at once, as the player clicks them.
TEST_F(TimerScene, AfterALossTheGameOverImageOffersPlayAgainAndTheMainMenu) {
    pastCountdown();
    EXPECT_FALSE(game.screenCentre("GameOverPlayAgainButton")) << "not before the round is lost";
    // The countdown is already over, so the helper's 3.1 s wait is spent in play this time, a
    // small part of the 60 s on the clock.
    loseTheRound();
    ASSERT_TRUE(game.named("ImageGO"));
    const std::optional<Vec2> playAgain = game.screenCentre("GameOverPlayAgainButton");
    ASSERT_TRUE(playAgain);
    EXPECT_FALSE(game.world().exists("timesup")) << "well before the clock runs out";
    game.clickAt(*playAgain);
    game.frames(1);
    // The start in SetUp and the replay each leave an entry, so the name appearing twice proves
    // that the scene was loaded anew and not just carried on.
    EXPECT_EQ(game.world().loadHistory(), (std::vector<std::string>{"timer2", "timer2"}));
    EXPECT_FALSE(game.world().exists("freezeGame")) << "a fresh round";

    // The reloaded scene counts down again, which the helper waits out. The menu button's position
    // is then asked of the new scene's own button.
    loseTheRound();
    const std::optional<Vec2> menu = game.screenCentre("GameOverMenuButton");
    ASSERT_TRUE(menu);
    game.clickAt(*menu);
    game.frames(1);
    EXPECT_EQ(game.world().name(), "firstscene");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
}

TEST_F(TimerScene, TheGameOverButtonsSoundAsTheMenusButtonsDo) {
    loseTheRound();
    const SoundSource* sounds = game.named("UiSounds")->component<SoundSource>();
    ASSERT_EQ(sounds->mixerGroup, "sfx");
    const std::optional<Vec2> menu = game.screenCentre("GameOverMenuButton");
    ASSERT_TRUE(menu);
    // The frame moves the pointer and gives no click, so the single play counted below can only
    // come from hovering.
    engine::InputFrame hover;
    hover.pointer = *menu;
    game.engine().runFrame(1.0f / 60, hover);
    EXPECT_EQ(sounds->playCount(), 1) << "the hover sound";
    // The sounds are compared through the components' fields, since a real click would leave the
    // scene.
    for (const char* button : {"GameOverPlayAgainButton", "GameOverMenuButton"}) {
        const auto* clicks = game.named(button)->component<ButtonClicks>();
        ASSERT_TRUE(clicks) << button;
        EXPECT_EQ(clicks->hoverSound->name, "Hover") << button;
        EXPECT_EQ(clicks->clickSound->name, "Click") << button;
        EXPECT_EQ(clicks->clickSource.get(), sounds) << button;
    }
}

// The marker of a new record lies behind the record, and no character stands apart from it.
TEST_F(TimerScene, ANewRecordIsMarkedBehindTheRecordWithNoStrayStar) {
    pastCountdown();
    eatScoringFood();
    game.frames(1);
    ASSERT_EQ(game.label("VetraScore"), "10!");
    ASSERT_TRUE(game.named("newHighscore2"));
    // Interface elements come in drawing order, so the one with the lower index lies behind.
    int markerAt = -1, recordAt = -1, index = 0;
    for (const engine::InterfaceElement& element : game.engine().drawView().interfaceElements()) {
        if (element.label) {
            EXPECT_EQ(element.label->text.find('*'), std::string::npos) << element.object->name();
        }
        if (element.object->name() == "newHighscore2") {
            markerAt = index;
            EXPECT_FALSE(element.label) << "the marker is a plate, not a character";
        }
        if (element.object->name() == "VetraScore") recordAt = index;
        ++index;
    }
    // A missing marker would stay at -1 and slip through the order check below, so it is ruled out
    // first. A missing record needs no such guard: -1 fails that check by itself.
    ASSERT_GE(markerAt, 0);
    EXPECT_LT(markerAt, recordAt) << "drawn behind the record";
    const ScreenRect marker = game.named("newHighscore2")->component<RectTransform>()->screenRect();
    for (const char* part : {"RecordCaption", "VetraScore"}) {
        const ScreenRect rect = game.named(part)->component<RectTransform>()->screenRect();
        EXPECT_TRUE(marker.contains(rect.min) && marker.contains(rect.max)) << part << " lies on the marker";
    }
}

// An object tagged InterTimer holds back the end-of-round menu only: time-up is still declared and
// the pause button still goes.
TEST_F(TimerScene, TheMenuWaitsForAnAdOfferAtTimeUp) {
    pastCountdown();
    ObjectRef offer = game.world().createObject("AdOffer", "InterTimer").ref();
    // Outlasts the 60 s clock by 1.5 s. Steps of 1/30 s need 1845 frames, half of what 1/60 s
    // would take.
    game.seconds(61.5, 1.0f / 30);
    EXPECT_TRUE(game.world().exists("timesup"));
    EXPECT_FALSE(game.named("TripleMenu"));
    EXPECT_FALSE(game.named("pausebutton"));
    game.world().destroy(offer);
    game.frames(2);
    EXPECT_TRUE(game.named("TripleMenu"));
}

TEST_F(TimerScene, ABonusTimePickupAddsTimeToTheClock) {
    pastCountdown();
    game.seconds(10);
    const Chrono* clock = game.named("Clock")->component<Chrono>();
    const float before = clock->timer;
    ObjectRef bonus = game.world().createObject("food4(Clone)", "food4").ref();
    game.world().deliverContacts2D({{game.world().find("player"), bonus}});
    // Long enough for the pickup to finish its one second. The timer holds the time left, so
    // without a bonus the difference would be -3; with it, 4.2 - 3.0 = 1.2. The tolerance of 0.08
    // allows for one frame's 0.07 more or less.
    game.seconds(3);
    EXPECT_FALSE(game.world().exists("hola")) << "it removes itself after 1 s";
    // 1 s of bonus at 60 frames a second: 60 x 0.07 s, while 3 s went by.
    EXPECT_NEAR(clock->timer - before, 4.2f - 3.0f, 0.08f);
}

TEST_F(TimerScene, EatingScoresAndStoresTheRecord) {
    pastCountdown();
    // All three contacts arrive before the next frame, and each must count: 3 x 10 = 30. The
    // record is expected in the preferences during play, without waiting for the round to end.
    for (int i = 0; i < 3; ++i)
        eatScoringFood();
    game.frames(1);
    EXPECT_EQ(game.label("Letters"), "SCORE: 30");
    EXPECT_EQ(game.label("VetraScore"), "30!");
    EXPECT_EQ(game.prefs().getInt("VetraScore", 0), 30);
}

TEST_F(TimerScene, ThePauseButtonPausesAndTheMenuResumesThroughTheSceneBindings) {
    pastCountdown();
    // Names the clicked object directly, so the result depends on the scene's bindings and not on
    // the layout.
    auto click = [&](std::string name) {
        engine::InputFrame frame;
        frame.clicks = {std::move(name)};
        game.engine().runFrame(1.0f / 60, frame);
    };
    click("pausebutton");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    EXPECT_TRUE(game.named("pauseMenuUI"));
    click("ControlsButton");
    EXPECT_TRUE(game.named("ControleTable"));
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f) << "the game runs behind the help table";
    // Closing the help table returns to the pause and not to play; only ResumeButton sets time
    // going again.
    click("CloseControlsButton");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    click("ResumeButton");
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    EXPECT_FALSE(game.named("pauseMenuUI"));
}

// Clicks at screen points go through the ray-cast, as the player's do: what is drawn in
// front takes them. The layout keeps the pause button clear of the panel, so the test moves
// the button beside the panel's title, under the panel once it opens.
TEST_F(TimerScene, ThePausePanelTakesTheClicksOnWhatItCovers) {
    game.engine().rendering().setScreenSize({480, 400});
    pastCountdown();
    auto* pauseRect = game.named("pausebutton")->component<RectTransform>();
    // With anchors and pivot in the middle, anchoredPosition is an offset from the parent's
    // centre: 180 to the right and 160 up.
    pauseRect->anchorMin = pauseRect->anchorMax = pauseRect->pivot = {0.5f, 0.5f};
    pauseRect->anchoredPosition = {180, 160};
    const std::optional<Vec2> pauseButton = game.screenCentre("pausebutton");
    ASSERT_TRUE(pauseButton);
    int pauseButtonClicks = 0;
    // Added beside the scene's own handlers, so a click that reaches the button still pauses the
    // game and is counted as well.
    game.named("pausebutton")
        ->component<Button>()
        ->onClick.push_back(HandlerBinding([&](const HandlerArgument&) { ++pauseButtonClicks; }, {}));

    game.clickAt(*pauseButton);
    EXPECT_EQ(pauseButtonClicks, 1);
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);
    ASSERT_TRUE(game.named("pauseMenuUI"));
    ASSERT_TRUE(game.named("pauseMenuUI")->component<RectTransform>()->screenRect().contains(*pauseButton))
        << "the panel should cover the pause button in this window";

    // The same point as before, now under the open panel. The unchanged count shows that the
    // button was not reached.
    game.clickAt(*pauseButton);
    EXPECT_EQ(pauseButtonClicks, 1) << "the panel in front takes the click";
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 0.0f);

    const std::optional<Vec2> resume = game.screenCentre("ResumeButton");
    ASSERT_TRUE(resume);
    game.clickAt(*resume);
    EXPECT_FLOAT_EQ(game.clock().timeScale(), 1.0f);
    EXPECT_FALSE(game.named("pauseMenuUI"));
    EXPECT_EQ(pauseButtonClicks, 1);
}

TEST_F(TimerScene, AtTheEndTheRecordCanBeResetAfterConfirmation) {
    game.prefs().setInt("VetraScore", 500);
    ASSERT_TRUE(game.engine().start("timer2"));  // the record label is read at the start step
    pastCountdown();
    game.seconds(61.5, 1.0f / 30);
    ASSERT_TRUE(game.named("TripleMenu"));
    auto click = [&](std::string name) {
        engine::InputFrame frame;
        frame.clicks = {std::move(name)};
        game.engine().runFrame(1.0f / 30, frame);
    };
    click("ResetRecordButton");
    EXPECT_TRUE(game.named("ResetTable"));
    // Cancelling comes first, to show that opening the table alone leaves the stored 500
    // untouched.
    click("CancelResetButton");
    EXPECT_FALSE(game.named("ResetTable"));
    EXPECT_EQ(game.prefs().getInt("VetraScore", 0), 500);
    click("ResetRecordButton");
    click("ConfirmResetButton");
    // Asks for the key itself, because getInt with a default of 0 could not tell a removed record
    // from a stored 0.
    EXPECT_FALSE(game.prefs().hasKey("VetraScore"));
    EXPECT_EQ(game.label("VetraScore"), "0");
    click("PauseIcon");  // the pause button is gone once the time is up
    EXPECT_FALSE(game.named("pauseMenuUI"));
}

}  // namespace
}  // namespace orbivore
