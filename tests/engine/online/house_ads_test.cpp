// The house ads: requests answered after their delay as the fill and failure rates say,
// banners at the top turning their cards, full-screen ads that take the pointer and the
// clicks from the game behind, and the rewarded video that pays only when watched to its
// end, on the main thread, to every listener still there.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/online/house_ad_cards.h"
#include "engine/online/house_ads.h"
#include "platform/ads.h"
#include "platform/handler_binding.h"
#include "platform/widgets.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using engine::AdOverlayKind;
using engine::HouseAdsSettings;

// Listens to the reward from its creation step for as long as it lives.
class RewardWatcher : public Component {
public:
    // Each test sets this while adding the component. The handler uses it unchecked, so it must
    // point at a list before the first reward arrives.
    std::vector<std::string>* heard = nullptr;  // kept outside: the watcher may go

protected:
    void onCreate() override {
        // The text names the listener, the reward and the show, as in "first coins 100 show 1", so
        // one comparison checks who heard what and in which order.
        reward_ = ads().rewardedVideo().rewardEarned().connect([this](const Reward& reward) {
            heard->push_back(object().name() + " " + reward.type + " " + std::to_string(int(reward.amount)) +
                             " show " + std::to_string(reward.show.number));
        });
    }

private:
    // Kept as a member so that the listening ends with the component. The scene change test counts
    // the listeners to prove it.
    Connection reward_;
};

using testing::quickAds;
using testing::withAds;

class HouseAdsTest : public ::testing::Test {
protected:
    // The test framework builds the fixture without arguments, so its tests get the quick
    // settings. A test that needs other settings makes its own engine.
    explicit HouseAdsTest(HouseAdsSettings settings = quickAds()) : t(1, withAds(std::move(settings))) {}

    void seconds(double s) { testing::runSeconds(t.engine(), s); }
    std::vector<AdOverlayKind> onScreen() { return testing::adsOnScreen(t.engine()); }
    void click(std::string name) { testing::clickNamed(t.engine(), std::move(name)); }
    // The rewarded video, loaded.
    RewardedVideo& loadedVideo() {
        // The wait of 0.6 s outlasts the answer delay, which the first test below places between
        // 0.45 and 0.55 s. The check is an EXPECT because an ASSERT cannot be used in a function
        // that returns a value.
        RewardedVideo& video = t.engine().ads().rewardedVideo();
        video.load(AdRequest{}, "unit");
        seconds(0.6);
        EXPECT_TRUE(video.isLoaded());
        return video;
    }

    testing::TestEngine t;
};

TEST_F(HouseAdsTest, ARequestIsAnsweredOnceItsDelayHasPassed) {
    std::shared_ptr<Interstitial> interstitial = t.engine().ads().createInterstitial("unit");
    interstitial->load(AdRequest{});
    // The two waits bracket the delay: at 0.45 s there is no answer yet, and at 0.55 s there is.
    seconds(0.45);
    EXPECT_FALSE(interstitial->isLoaded());
    seconds(0.1);
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(HouseAdsTest, ARequestLoadsWhilePlayIsFrozen) {
    // With a time scale of zero, scaled time stands still, so a delay counted in it would never
    // pass.
    t.clock().setTimeScale(0);
    RewardedVideo& video = t.engine().ads().rewardedVideo();
    video.load(AdRequest{}, "unit");
    seconds(0.6);
    EXPECT_TRUE(video.isLoaded()) << "ads run on the clock's unscaled time";
}

struct Answer {
    const char* name;
    double fill;
    double failures;
    bool loaded;
    // Text the log must contain. An empty string skips that check.
    const char* logged;
};

class HouseAdsAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(HouseAdsAnswer, EveryPlacementIsAnsweredAsTheRatesSay) {
    const Answer& answer = GetParam();
    testing::TestEngine t(1, withAds(quickAds(answer.fill, answer.failures)));
    Advertising& ads = t.engine().ads();
    std::shared_ptr<Banner> banner = ads.createBanner("banner", BannerSize::standard(), BannerPosition::Top);
    std::shared_ptr<Interstitial> interstitial = ads.createInterstitial("interstitial");
    banner->load(AdRequest{});
    interstitial->load(AdRequest{});
    ads.rewardedVideo().load(AdRequest{}, "video");
    // Sixty frames make one second, well past the delay, so a request still not loaded was refused
    // and is not merely waiting.
    t.engine().runFrames(60, 1.0f / 60);
    EXPECT_EQ(interstitial->isLoaded(), answer.loaded);
    EXPECT_EQ(ads.rewardedVideo().isLoaded(), answer.loaded);
    // A loaded banner shows by itself, while the interstitial and the video wait for show(). One
    // overlay therefore means the banner was filled, and none means it was not.
    EXPECT_EQ(t.engine().drawView().adOverlays().size(), answer.loaded ? 1u : 0u) << "the banner";
    if (*answer.logged) {
        EXPECT_TRUE(t.log().contains(answer.logged));
    }
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << "a load that is not answered is no mistake";
}

// Rates of 0 and 1 leave nothing to chance. The last case has both at 1 and still loads nothing,
// so a failure wins over a fill.
INSTANTIATE_TEST_SUITE_P(Rates, HouseAdsAnswer,
                         ::testing::Values(Answer{"Filled", 1, 0, true, ""},
                                           Answer{"NoFill", 0, 0, false, "no fill"},
                                           Answer{"Failed", 1, 1, false, "failed to load"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(HouseAdsTest, ABannerShowsAtTheTopUntilDestroyedTurningToTheNextCardEvery30Seconds) {
    HouseAdsSettings settings = quickAds();
    // Two cards with different titles make the turn visible in the overlay's first text.
    settings.banners = {{"Relax", "", {}}, {"Skins", "", {}}};
    testing::TestEngine ads(1, withAds(settings));
    std::shared_ptr<Banner> banner =
        ads.engine().ads().createBanner("banner", BannerSize::standard(), BannerPosition::Top);
    banner->load(AdRequest{});
    // These 31 frames last about 0.52 s, just past the delay, so the banner has only just appeared
    // and its first 30 seconds lie almost wholly ahead.
    ads.engine().runFrames(31, 1.0f / 60);
    ASSERT_EQ(ads.engine().drawView().adOverlays().size(), 1u);
    // A copy, so the checks on the first card do not depend on what the view holds later.
    const engine::AdOverlay first = ads.engine().drawView().adOverlays()[0];
    const Vec2 screen = ads.engine().rendering().screenSize();
    // Heights count upwards, so the top edge of the screen is at screen.y and not at zero.
    EXPECT_EQ(first.rect.max.y, screen.y);
    EXPECT_EQ(first.rect.max.x - first.rect.min.x, 320);
    EXPECT_EQ(first.rect.max.y - first.rect.min.y, 50);
    // The margins are equal exactly when the two edges add up to the width. On a screen 1280 wide,
    // a banner of 320 runs from 480 to 800, which add up to 1280.
    EXPECT_FLOAT_EQ(first.rect.min.x + first.rect.max.x, screen.x) << "centred";
    EXPECT_EQ(first.texts.front().text, "Relax");
    ads.engine().runFrames(30 * 60, 1.0f / 60);
    EXPECT_EQ(ads.engine().drawView().adOverlays()[0].texts.front().text, "Skins");
    // No frame runs between this and the check, so the banner must leave the view at once.
    banner->destroy();
    EXPECT_TRUE(ads.engine().drawView().adOverlays().empty());
}

TEST_F(HouseAdsTest, AnInterstitialShownBeforeItLoadedShowsNothingAndSaysSo) {
    std::shared_ptr<Interstitial> interstitial = t.engine().ads().createInterstitial("unit");
    // Both ways of being too early are tried: with no request made at all, and with a request
    // still waiting out its delay.
    interstitial->show();
    interstitial->load(AdRequest{});
    interstitial->show();
    t.frame();
    EXPECT_TRUE(onScreen().empty());
    EXPECT_FALSE(t.engine().ads().coversScreen());
    EXPECT_TRUE(t.log().contains("Interstitial unit was shown before it loaded"));
}

TEST_F(HouseAdsTest, AnInterstitialCoversTheGameAndClosesOnlyAfterThreeSeconds) {
    int clicks = 0;
    SceneObject& canvas = t.object("Canvas");
    t.add<Canvas>(canvas);
    SceneObject& play = t.object("Play", "Untagged", true, &canvas);
    // The button sits in the middle of the screen, so the click at the centre below would hit it
    // if no ad were in front.
    t.add<RectTransform>(play, [](RectTransform& r) { r.size = {400, 300}; });
    t.add<Image>(play);
    t.add<Button>(play, [&](Button& b) {
        b.onClick.push_back(HandlerBinding([&](const HandlerArgument&) { ++clicks; }, {}));
    });
    std::shared_ptr<Interstitial> interstitial = t.engine().ads().createInterstitial("unit");
    interstitial->load(AdRequest{});
    seconds(0.6);
    interstitial->show();
    t.frame();
    ASSERT_EQ(onScreen(), std::vector<AdOverlayKind>{AdOverlayKind::Interstitial});

    // The ad has to stop two separate routes to the game's button: a click at a position and a
    // click by name.
    testing::clickAt(t.engine(), t.engine().rendering().screenSize() * 0.5f);
    click("Play");
    EXPECT_EQ(clicks, 0) << "the ad in front takes the pointer and the named clicks";
    EXPECT_TRUE(t.log().contains("an ad covers the screen"));
    click("AdClose");
    EXPECT_EQ(onScreen().size(), 1u) << "the close button waits 3 s";
    // With the frame already run since the ad appeared, this takes it past the 3 s after which the
    // same click closes it.
    seconds(3);
    click("AdClose");
    EXPECT_TRUE(onScreen().empty());
    // The same named click now counts, which shows that the ad was what held it back.
    click("Play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(HouseAdsTest, TheRewardReachesEveryConnectedComponentWhenTheVideoEndsOnce) {
    std::vector<std::string> heard;
    // Two listeners share one list, so the comparison below also fixes that they hear the reward
    // in the order they connected.
    t.add<RewardWatcher>(t.object("first"), [&](RewardWatcher& r) { r.heard = &heard; });
    t.add<RewardWatcher>(t.object("second"), [&](RewardWatcher& r) { r.heard = &heard; });
    RewardedVideo& video = loadedVideo();
    // The result is true when a video went on screen, and its number is the one the reward later
    // carries.
    const VideoShow show = video.show();
    EXPECT_TRUE(show);
    EXPECT_TRUE(video.onScreen());
    // The two waits bracket the end of the video: 0.05 s before it nothing is paid, and 0.05 s
    // after it both listeners have heard.
    seconds(engine::kVideoSeconds - 0.05);
    EXPECT_TRUE(heard.empty()) << "not before the end";
    seconds(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first coins 100 show 1", "second coins 100 show 1"}));
    EXPECT_TRUE(video.onScreen()) << "until the player closes it";
    click("AdClose");
    EXPECT_FALSE(video.onScreen());
    // The extra second after closing gives a second payment time to appear, if closing were to
    // cause one.
    seconds(1);
    EXPECT_EQ(heard.size(), 2u) << "one reward per show";
}

TEST_F(HouseAdsTest, AVideoClosedBeforeItsEndPaysNothing) {
    std::vector<std::string> heard;
    t.add<RewardWatcher>(t.object("watcher"), [&](RewardWatcher& r) { r.heard = &heard; });
    RewardedVideo& video = loadedVideo();
    video.show();
    // Four seconds in, the close button already works but the video has not ended. The 2 s after
    // closing carry the time past the full length, so a reward that was still running would be
    // heard.
    seconds(4);
    click("AdClose");
    seconds(2);
    EXPECT_FALSE(video.onScreen());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(video.isLoaded()) << "a shown video is used up";
    EXPECT_FALSE(video.show()) << "and showing it again shows nothing";
}

TEST_F(HouseAdsTest, ARewardAfterASceneChangeReachesOnlyTheNewScene) {
    std::vector<std::string> heard;
    for (const char* sceneName : {"timer2", "relax"})
        t.library().add(sceneName, [&heard, sceneName](engine::World& w) {
            w.addComponent<RewardWatcher>(w.createObject(sceneName),
                                          [&heard](RewardWatcher& r) { r.heard = &heard; });
        });
    ASSERT_TRUE(t.world().load("timer2"));
    t.frame();
    RewardedVideo& video = loadedVideo();
    video.show();
    // The scene changes one second into the video, which plays on. Waiting its full length
    // afterwards ends a second past its end, when the reward finds the new scene's watcher.
    seconds(1);
    ASSERT_TRUE(t.world().load("relax"));
    seconds(engine::kVideoSeconds);
    EXPECT_EQ(heard, (std::vector<std::string>{"relax coins 100 show 1"}));
    // The watcher of the first scene took its connection with it, so one listener is left and not
    // two.
    EXPECT_EQ(video.rewardEarned().listenerCount(), 1u);
}

struct Viewer {
    const char* name;
    engine::AdViewer viewer;
    bool paid;
};

class HouseAdsViewer : public ::testing::TestWithParam<Viewer> {};

TEST_P(HouseAdsViewer, NobodyAtTheScreenIsPlayedByTheViewerSetting) {
    HouseAdsSettings settings = quickAds();
    settings.viewer = GetParam().viewer;
    testing::TestEngine t(1, withAds(settings));
    std::vector<std::string> heard;
    t.add<RewardWatcher>(t.object("watcher"), [&](RewardWatcher& r) { r.heard = &heard; });
    RewardedVideo& video = t.engine().ads().rewardedVideo();
    video.load(AdRequest{}, "unit");
    // Forty frames are about 0.67 s, enough for the request to be answered.
    t.engine().runFrames(40, 1.0f / 60);
    video.show();
    // No click is sent in these 6 s: the viewer setting has to close the video by itself, after
    // its end or before it, and the reward tells which.
    t.engine().runFrames(6 * 60, 1.0f / 60);
    EXPECT_FALSE(video.onScreen());
    EXPECT_EQ(heard.size(), GetParam().paid ? 1u : 0u);

    std::shared_ptr<Interstitial> interstitial = t.engine().ads().createInterstitial("unit");
    interstitial->load(AdRequest{});
    t.engine().runFrames(40, 1.0f / 60);
    interstitial->show();
    // This is two frames more than the 3 s the close button waits, so either viewer has to close
    // the ad almost at once when it becomes usable.
    t.engine().runFrames(3 * 60 + 2, 1.0f / 60);
    EXPECT_FALSE(t.engine().ads().coversScreen()) << "closed as soon as it could be";
}

INSTANTIATE_TEST_SUITE_P(Viewers, HouseAdsViewer,
                         ::testing::Values(Viewer{"WatchToTheEnd", engine::AdViewer::WatchToEnd, true},
                                           Viewer{"CloseEarly", engine::AdViewer::CloseEarly, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct ScreenSize {
    const char* name;
    Vec2 pixels;
};

class HouseAdCards : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(HouseAdCards, TheFullScreenCardsFitTheScreenWithButtonsBigEnoughToPress) {
    const Vec2 screen = GetParam().pixels;
    const engine::HouseAdCard card{"Relax mode", "Clear a field of rocks at your own pace.", {}};
    // The cards are built directly, without an engine. The last argument is the time the ad has
    // been on screen, in seconds.
    for (const engine::AdOverlay& overlay :
         {engine::interstitialCard(card, screen, 0), engine::videoCard(card, screen, 2.5)}) {
        EXPECT_EQ(overlay.rect.min, Vec2(0, 0));
        EXPECT_EQ(overlay.rect.max, screen) << "it covers the game";
        ASSERT_EQ(overlay.buttons.size(), 1u);
        const ScreenRect& close = overlay.buttons[0].rect;
        EXPECT_EQ(overlay.buttons[0].name, "AdClose");
        // The height is checked in pixels at both screen sizes, so a button that shrinks with the
        // screen must still reach 44 on the small one.
        EXPECT_GE(close.max.y - close.min.y, 44);
        // Each text's rectangle must lie inside the screen on all four sides, and a failure names
        // the text that sticks out.
        for (const engine::AdText& text : overlay.texts) {
            EXPECT_GE(text.rect.min.x, 0) << text.text;
            EXPECT_LE(text.rect.max.x, screen.x) << text.text;
            EXPECT_GE(text.rect.min.y, 0) << text.text;
            EXPECT_LE(text.rect.max.y, screen.y) << text.text;
        }
    }
    // The limit includes its own moment: at 2.9 s the button is still locked, and at exactly 3 s
    // it can be used.
    EXPECT_FALSE(engine::interstitialCard(card, screen, 2.9).buttons[0].usable);
    EXPECT_TRUE(engine::interstitialCard(card, screen, 3).buttons[0].usable);
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseAdCards,
                         ::testing::Values(ScreenSize{"Small", {800, 600}},
                                           ScreenSize{"FullHd", {1920, 1080}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace orbivore
