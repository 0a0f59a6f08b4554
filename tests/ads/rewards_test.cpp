// The rewarded-video offers: 100 bonus points (RewardPts) and a fresh start (rewardBasedVdo).
// Both listen to the one shared video; each pays only for the showing its own button
// started, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_choice.h"
#include "ads/reward_based_vdo.h"
#include "ads/reward_pts.h"
#include "engine/online/house_ad_cards.h"
#include "platform/audio.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::quickAds;
using testing::runSeconds;
using testing::withAds;

// Hears the reward after both offers (it connects last) and notes whether the bonus's
// notice was shown by then.
class RewardSpy : public Component {
public:
    ObjectRef notice;
    std::vector<bool>* noticeShown = nullptr;  // kept outside: the scene may reload

protected:
    // Each reward adds one entry, so the vector tells both how many rewards came and whether the
    // notice was up: {true} is one reward with the notice showing.
    void onStart() override {
        reward_ = ads().rewardedVideo().rewardEarned().connect(
            [this](const Reward&) { noticeShown->push_back(notice.isActive()); });
    }

private:
    Connection reward_;
};

// The round as the scenes hold it: the offer panel, the bonus signal and its notice, the
// bonus offer with its sound, and the fresh-start offer.
class Rewards : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs again when the scene reloads, making new objects and a new spy. What
        // must last across loads is therefore reached through the fixture, as the vector of notes
        // is.
        t.library().add("Round", [this](engine::World& w) {
            SceneObject& panel = w.createObject("InterTabAds");
            SceneObject& signal = w.createObject("plus100Pts", "plus100Pts");
            SceneObject& notice = w.createObject("ONEhndPts");
            SceneObject& bonus = w.createObject("RewardedBonus");
            w.addComponent<SoundSource>(bonus);
            w.addComponent<RewardPts>(bonus, [&](RewardPts& r) {
                r.InterTabAds = panel.ref();
                r.plus100Pts = signal.ref();
                r.ONEhndPts = notice.ref();
            });
            w.addComponent<rewardBasedVdo>(w.createObject("FreshStart"));
            // Added after both offers so that its listener runs after theirs. Were it first, it
            // would look at the notice before the bonus had shown it.
            w.addComponent<RewardSpy>(w.createObject("Spy"), [&](RewardSpy& spy) {
                spy.notice = notice.ref();
                spy.noticeShown = &noticeShownAtReward;
            });
        });
        ASSERT_TRUE(t.engine().start("Round"));
        t.frame();
        // Time for the video asked for at the scene's start to arrive, so each test begins with
        // one loaded.
        runSeconds(t.engine(), 0.6);
        ASSERT_TRUE(t.engine().ads().rewardedVideo().isLoaded());
    }

    // The object of this name, shown or hidden.
    ObjectRef named(std::string_view name) {
        // Goes through the world's whole list because the tests also look for hidden objects. The
        // first match wins, and an unknown name gives an empty reference.
        for (SceneObject* object : t.world().objects())
            if (object->name() == name) return object->ref();
        return {};
    }
    bool shown(std::string_view name) { return named(name).isActive(); }
    // Found by name at each call, so no reference is held across a reload. The result is not
    // checked for null: Round must be the scene loaded.
    RewardPts& bonus() { return *named("RewardedBonus")->component<RewardPts>(); }
    rewardBasedVdo& freshStart() { return *named("FreshStart")->component<rewardBasedVdo>(); }
    SoundSource& sound() { return *named("RewardedBonus")->component<SoundSource>(); }
    // Plays the video on screen to its end and closes it.
    void watchToTheEnd() {
        runSeconds(t.engine(), engine::kVideoSeconds);
        testing::clickNamed(t.engine(), std::string(engine::kAdCloseButton));
    }

    testing::TestEngine t{1, withAds(quickAds())};
    std::vector<bool> noticeShownAtReward;
};

TEST_F(Rewards, TheSignalAndTheNoticeAreHiddenAtTheStartAndTheVideoIsAskedFor) {
    EXPECT_FALSE(shown("plus100Pts"));
    EXPECT_FALSE(shown("ONEhndPts"));
    EXPECT_EQ(bonus().appId, "app");
    EXPECT_EQ(bonus().Video_AD_ID, "video-unit");
    EXPECT_EQ(t.engine().ads().rewardedVideo().rewardEarned().listenerCount(), 3u)
        << "both offers and the spy";
}

TEST_F(Rewards, TheBonusGreetsTheRewardAtOnceSoundsHalfASecondLaterAndSignals09SecondsLater) {
    bonus().ShowrewardBasedVideo();
    EXPECT_FALSE(shown("InterTabAds")) << "the offer is taken";
    EXPECT_TRUE(t.engine().ads().rewardedVideo().onScreen());
    runSeconds(t.engine(), engine::kVideoSeconds);
    ASSERT_TRUE(shown("ONEhndPts")) << "the reward came in this frame";
    const int plays = sound().playCount();
    // The steps after the reward add up to 0.45, 0.55, 0.85 and 0.95 seconds. They close in on the
    // sound at 0.5 and the signal at 0.9 from both sides, so a delay that is too short fails as
    // surely as one too long.
    runSeconds(t.engine(), 0.45);
    EXPECT_EQ(sound().playCount(), plays);
    runSeconds(t.engine(), 0.1);
    EXPECT_EQ(sound().playCount(), plays + 1);
    runSeconds(t.engine(), 0.3);
    EXPECT_FALSE(shown("plus100Pts"));
    runSeconds(t.engine(), 0.1);
    EXPECT_TRUE(shown("plus100Pts"));
    EXPECT_EQ(noticeShownAtReward, std::vector<bool>{true});
    EXPECT_EQ(t.world().loadHistory().size(), 1u) << "the fresh start's listener ignored it";
}

TEST_F(Rewards, TheFreshStartReloadsTheSceneAndPaysNoBonus) {
    freshStart().ShowrewardBasedVideo();
    EXPECT_TRUE(shown("InterTabAds")) << "the fresh start leaves the panel as it is";
    watchToTheEnd();
    // The first Round is SetUp's start, the second the reload. The spy's note from before the
    // reload is still readable because the vector belongs to the fixture.
    EXPECT_EQ(t.world().loadHistory(), (std::vector<std::string>{"Round", "Round"}));
    EXPECT_TRUE(t.log().contains("HandleRewardBasedVideoRewarded event received for "));
    EXPECT_EQ(noticeShownAtReward, std::vector<bool>{false}) << "the bonus's listener ignored it";
}

TEST_F(Rewards, AVideoClosedEarlyPaysNeitherOffer) {
    bonus().ShowrewardBasedVideo();
    // Two seconds is short of the video's length, so no reward is due. The 5 seconds after the
    // close leave ample time for the 0.9-second signal, had one been started.
    runSeconds(t.engine(), 2);
    testing::clickNamed(t.engine(), std::string(engine::kAdCloseButton));
    runSeconds(t.engine(), 5);
    EXPECT_FALSE(shown("ONEhndPts"));
    EXPECT_FALSE(shown("plus100Pts"));
    EXPECT_EQ(t.world().loadHistory().size(), 1u);
}

TEST_F(Rewards, ShowWithNothingLoadedTakesTheBonusOfferAwayAndAsksForAVideo) {
    bonus().ShowrewardBasedVideo();
    watchToTheEnd();
    ASSERT_FALSE(t.engine().ads().rewardedVideo().isLoaded()) << "no one asks for another by itself";
    // The bonus's own press hid the panel. Showing it again lets the next two presses be told
    // apart: the fresh start leaves it up, the bonus takes it down.
    named("InterTabAds").setActive(true);
    freshStart().ShowrewardBasedVideo();
    EXPECT_TRUE(shown("InterTabAds")) << "the fresh start only asks";
    EXPECT_FALSE(t.engine().ads().rewardedVideo().onScreen());
    bonus().ShowrewardBasedVideo();
    EXPECT_FALSE(shown("InterTabAds"));
    EXPECT_FALSE(t.engine().ads().rewardedVideo().onScreen());
    runSeconds(t.engine(), 0.6);
    EXPECT_TRUE(t.engine().ads().rewardedVideo().isLoaded()) << "a later press shows the new video";
}

TEST_F(Rewards, ASceneChangeBeforeTheSignalMeansNoBonus) {
    t.library().add("Menu", [](engine::World&) {});
    bonus().ShowrewardBasedVideo();
    runSeconds(t.engine(), engine::kVideoSeconds);
    ASSERT_TRUE(shown("ONEhndPts"));
    ASSERT_TRUE(t.world().load("Menu"));
    // Longer than the 0.9 seconds the signal would have taken, so a delay that outlived its scene
    // would have run out by now.
    runSeconds(t.engine(), 1);
    EXPECT_FALSE(t.world().exists("plus100Pts"));
    EXPECT_EQ(t.engine().ads().rewardedVideo().rewardEarned().listenerCount(), 0u)
        << "every listener let go of the shared video with its object";
}

TEST_F(Rewards, WhileFrozenTheSignalWaitsForPlayToResume) {
    bonus().ShowrewardBasedVideo();
    t.clock().setTimeScale(0);
    // The video plays on at time scale 0 and still pays, but the delay to the signal does not
    // count down: 2 frozen seconds pass where 0.9 would have been enough.
    runSeconds(t.engine(), engine::kVideoSeconds + 2);
    EXPECT_TRUE(shown("ONEhndPts"));
    EXPECT_FALSE(shown("plus100Pts"));
    t.clock().setTimeScale(1);
    runSeconds(t.engine(), 0.95);
    EXPECT_TRUE(shown("plus100Pts"));
}

TEST_F(Rewards, WithAdsSwitchedOffNoOfferShowsAVideo) {
    // Set after SetUp has loaded a video, so it is the switch, not the lack of a video, that keeps
    // the screen clear.
    t.prefs().setInt(kAdsOffKey, 1);
    bonus().ShowrewardBasedVideo();
    freshStart().ShowrewardBasedVideo();
    EXPECT_FALSE(t.engine().ads().rewardedVideo().onScreen());
    EXPECT_FALSE(shown("InterTabAds"));
}

}  // namespace
}  // namespace orbivore
