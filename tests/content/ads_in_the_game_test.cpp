// The ads in the real content: the end-of-round offer of the Timer and Relax rounds, the
// pause banner, the play-again interstitial, the main menu's banner, the ads switch of the
// settings screen, and a game whose ads never fill.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/ads_choice.h"
#include "engine/online/house_ad_cards.h"
#include "frontend/pause_menu2.h"
#include "support/content_engine.h"
#include "support/game_run.h"
#include "support/house_ads.h"

namespace orbivore {
namespace {

using engine::AdOverlayKind;
using testing::ContentEngine;
using testing::scoreOn;

// The content's house ads, filling; nobody closes them but the test.
void adsFill(engine::HouseAdsSettings&) {}

// A Timer or Relax game whose round the test plays to its end.
class AdsInTheGame {
public:
    // The seed is fixed, so two instances given the same input play the same round. The tests that
    // compare a watched with a declined game depend on it.
    explicit AdsInTheGame(const testing::AdSettings& ads = adsFill) : game(7, ads) {}

    void click(std::string name) { testing::clickNamed(game.engine(), std::move(name)); }
    bool shown(std::string_view name) { return static_cast<bool>(game.named(name)); }
    int score() { return scoreOn(game.label("Letters")); }
    std::vector<AdOverlayKind> adsOnScreen() { return testing::adsOnScreen(game.engine()); }

    // Starts the Timer round, scores 20 and plays on until the round is over.
    void playTimerRoundToItsEnd() {
        // A failed ASSERT in here leaves this helper alone and the calling test runs on, so its
        // later checks may fail as a consequence.
        ASSERT_TRUE(game.engine().start("timer2"));
        game.seconds(3.1);
        // Orb and food are looked up anew on each pass, since the first food is used up by its
        // contact. Two foods at 10 points each make the 20 checked below.
        for (int food = 0; food < 2; ++food) {
            ObjectRef orb = game.world().find("player");
            ObjectRef food2 = game.world().find("food2");
            ASSERT_TRUE(orb && food2);
            game.world().deliverContacts2D({{orb, food2}});
            game.frames(1);
        }
        ASSERT_EQ(score(), 20);
        // Steps one frame at a time, so that two games stop at the same moment of the round. The
        // extra frame afterwards lets the rest of the scene react to its end.
        while (!game.world().exists("timesup"))
            game.frames(1);
        game.frames(1);
    }

    ContentEngine game;
};

// Two games of the same seed play the same round; one takes the offer, the other declines.
// Frame by frame they differ only by what the ad brings.
TEST(AdsInTheTimerRound, TakingTheBonusOfferEndsTheRound100HigherCredited09SecondsAfterTheReward) {
    AdsInTheGame watched, declined;
    watched.playTimerRoundToItsEnd();
    declined.playTimerRoundToItsEnd();

    for (AdsInTheGame* round : {&watched, &declined}) {
        EXPECT_TRUE(round->shown("InterTabAds")) << "the offer is up as the round ends";
        EXPECT_FALSE(round->shown("TripleMenu")) << "and holds back the end-of-round menu";
        EXPECT_TRUE(round->game.world().exists("INTERSTITIAL"));
        // Calls the handler directly rather than clicking, so the refusal is shown to come from
        // the pause menu itself.
        PauseMenu2& pauseMenu = *round->game.named("PauseMenu")->component<PauseMenu2>();
        pauseMenu.PauseButton();
        EXPECT_FLOAT_EQ(round->game.clock().timeScale(), 1) << "the pause button is refused";
        EXPECT_FALSE(round->shown("pauseMenuUI"));
    }
    // The bonus is measured below as the difference between the two scores, which works only if
    // they start out equal.
    ASSERT_EQ(watched.score(), declined.score());

    watched.click("WatchBonusButton");
    declined.click("NoThanksButton");
    EXPECT_TRUE(declined.shown("TripleMenu")) << "declined, the menu comes in the next frame step";
    ASSERT_EQ(watched.adsOnScreen(), std::vector<AdOverlayKind>{AdOverlayKind::RewardedVideo});
    EXPECT_FALSE(watched.shown("InterTabAds"));
    // Minus one means not seen yet. Both times come from the watched game's clock.
    double rewardedAt = -1;
    double creditedAt = -1;
    // At most 600 frames, or 10 s, so a bonus that never comes fails the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 10 * 60 && creditedAt < 0; ++frame) {
        // Both games advance in lockstep; a frame more in one of them could change its score for
        // reasons other than the ad.
        watched.game.frames(1);
        declined.game.frames(1);
        if (rewardedAt < 0 && watched.shown("ONEhndPts")) rewardedAt = watched.game.clock().time();
        const int bonus = watched.score() - declined.score();
        // The bonus must arrive in one piece: a difference of, say, 50 would mean it is being
        // counted up or that the rounds have drifted apart.
        ASSERT_TRUE(bonus == 0 || bonus == 100) << bonus;
        if (bonus == 100) creditedAt = watched.game.clock().time();
        EXPECT_FALSE(watched.shown("TripleMenu")) << "held while the video is on screen";
    }
    ASSERT_GE(rewardedAt, 0) << "the video paid";
    ASSERT_GE(creditedAt, 0) << "the bonus came";
    EXPECT_GE(creditedAt - rewardedAt, 0.9 - 1e-6);
    // The delay may end between two frames, so two frames of slack are allowed: the credit must
    // come 0.9 to about 0.933 s after the signal.
    EXPECT_LE(creditedAt - rewardedAt, 0.9 + 2.0 / 60) << "the eater's next frame step after the signal";
    watched.click(std::string(engine::kAdCloseButton));
    // The click on the close button takes the watched game one frame further, so the declined game
    // gets one too and they stay level.
    declined.game.frames(1);
    watched.game.frames(1);
    declined.game.frames(1);
    EXPECT_TRUE(watched.shown("TripleMenu")) << "in the frame after the video closed";

    watched.game.seconds(3);
    declined.game.seconds(3);
    EXPECT_EQ(watched.score(), declined.score() + 100);
    // The stored record has to include the 100 points, so it must be written or updated after the
    // credit, not just as the round ends.
    EXPECT_EQ(watched.game.prefs().getInt("VetraScore", 0), watched.score())
        << "a record from the bonus is a record";
}

TEST(AdsInTheTimerRound, TheFreshStartOfferStartsTimer2OverFromNothing) {
    AdsInTheGame round;
    round.playTimerRoundToItsEnd();
    round.click("WatchFreshStartButton");
    round.game.seconds(engine::kVideoSeconds);
    // The second timer2 is already loaded while the video is still up: the reward starts the new
    // round, not the closing of the ad.
    EXPECT_EQ(round.game.world().loadHistory(), (std::vector<std::string>{"timer2", "timer2"}));
    round.click(std::string(engine::kAdCloseButton));
    round.game.frames(2);
    EXPECT_EQ(round.game.label("Letters"), "SCORE: 0");
    EXPECT_FALSE(round.game.world().exists("timesup"));
    EXPECT_TRUE(round.shown("countDown")) << "the new round starts from its countdown";
}

TEST(AdsInTheTimerRound, ThePauseBannerComesWithThePausePanelAndGoesWithIt) {
    AdsInTheGame round;
    ASSERT_TRUE(round.game.engine().start("timer2"));
    round.game.seconds(4);
    round.click("pausebutton");
    EXPECT_FLOAT_EQ(round.game.clock().timeScale(), 0);
    // The time scale is 0 here, so the banner's delay can't depend on scaled game time or it would
    // never run out.
    round.game.seconds(1.6);
    EXPECT_EQ(round.adsOnScreen(), std::vector<AdOverlayKind>{AdOverlayKind::Banner});
    round.click("ResumeButton");
    EXPECT_FLOAT_EQ(round.game.clock().timeScale(), 1);
    EXPECT_TRUE(round.adsOnScreen().empty());
}

TEST(AdsInTheTimerRound, PlayAgainAfterDecliningShowsAnInterstitialOverTheNextRound) {
    AdsInTheGame round;
    round.playTimerRoundToItsEnd();
    round.click("NoThanksButton");
    round.game.seconds(1.6);
    round.click("PlayAgainButton");
    EXPECT_EQ(round.adsOnScreen(), std::vector<AdOverlayKind>{AdOverlayKind::Interstitial});
    // The next round loads at once underneath the interstitial instead of waiting for it to close.
    EXPECT_EQ(round.game.world().loadHistory().back(), "timer2");
    round.click("pausebutton");
    EXPECT_TRUE(round.game.log().contains("an ad covers the screen")) << "the round behind takes no clicks";
    // The close button is clicked only once this delay has passed.
    round.game.seconds(engine::kInterstitialCloseAfter);
    round.click(std::string(engine::kAdCloseButton));
    EXPECT_TRUE(round.adsOnScreen().empty());
}

TEST(AdsInTheRelaxRound, TheClearedFieldsOfferCreditsTheBonusToo) {
    AdsInTheGame watched, declined;
    for (AdsInTheGame* round : {&watched, &declined}) {
        ASSERT_TRUE(round->game.engine().start("relax"));
        round->game.seconds(2);
        // Removing the rocks by hand clears the field, which is what ends a Relax round, so the
        // test need not play it.
        for (const ObjectRef& rock : round->game.world().findAll("Debris"))
            round->game.world().destroy(rock);
        round->game.frames(3);
        EXPECT_TRUE(round->shown("InterTabAds"));
        EXPECT_FALSE(round->shown("TripleMenu"));
    }
    watched.click("WatchBonusButton");
    declined.click("NoThanksButton");
    // Both games run for the same time. The extra second leaves room for the credit, which follows
    // the reward by 0.9 s in the Timer round.
    for (AdsInTheGame* round : {&watched, &declined})
        round->game.seconds(engine::kVideoSeconds + 1);
    watched.click(std::string(engine::kAdCloseButton));
    // One frame to match the watched game's click, then one more for both so that the menu can
    // appear.
    declined.game.frames(1);
    watched.game.frames(1);
    declined.game.frames(1);
    EXPECT_GE(declined.score(), 500);
    // If the declined round ends on 500, the watched one must show 600.
    EXPECT_EQ(watched.score(), declined.score() + 100);
    EXPECT_TRUE(watched.shown("TripleMenu"));
}

// The same round with ads that never fill and with ads switched off: nothing is ever on
// screen, no offer is made, and the rounds end alike.
TEST(AdsThatNeverFill, LeaveEveryPlacementEmptyAndChangeNothingElse) {
    AdsInTheGame unfilled(testing::adsNeverFill);
    AdsInTheGame switchedOff;
    // Set before the first scene starts, so the main menu's banner is already covered by the
    // switch.
    switchedOff.game.prefs().setInt(kAdsOffKey, 1);
    for (AdsInTheGame* game : {&unfilled, &switchedOff}) {
        ASSERT_TRUE(game->game.engine().start("firstscene"));
        game->game.seconds(3);
        EXPECT_TRUE(game->adsOnScreen().empty()) << "no banner on the main menu";
        game->playTimerRoundToItsEnd();
        EXPECT_FALSE(game->shown("InterTabAds"));
        EXPECT_TRUE(game->shown("TripleMenu")) << "the menu comes at once";
        game->click("PlayAgainButton");
        game->game.seconds(3);
        EXPECT_TRUE(game->adsOnScreen().empty()) << "no interstitial";
        game->click("pausebutton");
        game->game.seconds(3);
        EXPECT_TRUE(game->adsOnScreen().empty()) << "no pause banner";
        // An ad that doesn't fill is an ordinary outcome and must not be logged as a warning.
        EXPECT_EQ(game->game.log().count(LogLevel::Warning), 0);
    }
    // Having checked each game by itself, the test compares them: same scenes, same record and
    // same clock, so neither way of having no ads disturbs the play.
    EXPECT_EQ(unfilled.game.world().loadHistory(), switchedOff.game.world().loadHistory());
    EXPECT_EQ(unfilled.game.prefs().getInt("VetraScore", 0),
              switchedOff.game.prefs().getInt("VetraScore", 0));
    EXPECT_EQ(unfilled.game.label("Clock"), switchedOff.game.label("Clock"));
}

TEST(AdsSwitch, TheSettingsScreenSwitchesAdsOffForTheMainMenuAndTheRounds) {
    AdsInTheGame game;
    ASSERT_TRUE(game.game.engine().start("settings"));
    game.game.frames(2);
    EXPECT_EQ(game.game.label("AdsLabel"), "ADS: ON");
    const std::optional<Vec2> button = game.game.screenCentre("AdsButton");
    ASSERT_TRUE(button);
    // Clicks at the button's place on the screen rather than by its name, so the button must
    // really be visible and reachable there.
    game.game.clickAt(*button);
    EXPECT_EQ(game.game.label("AdsLabel"), "ADS: OFF");
    // The key is written out, which pins the name the choice is saved under. Changing it would
    // lose the setting players have stored.
    EXPECT_EQ(game.game.prefs().getInt("adsOff", 0), 1);

    // The same engine goes on to the menu and then a round, so the switch must take effect without
    // a restart.
    ASSERT_TRUE(game.game.world().load("firstscene"));
    game.game.seconds(3);
    EXPECT_TRUE(game.adsOnScreen().empty());
    game.playTimerRoundToItsEnd();
    EXPECT_FALSE(game.shown("InterTabAds"));
    EXPECT_TRUE(game.shown("TripleMenu"));
}

}  // namespace
}  // namespace orbivore
