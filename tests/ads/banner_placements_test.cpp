// The banner placements: the main menu's banner for the whole life of its object, and the
// pause banner of each pause, which never outlives the pause it belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_choice.h"
#include "ads/banner_fs.h"
#include "ads/banner_pause.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using engine::AdOverlayKind;
using testing::adsOnScreen;
using testing::quickAds;
using testing::runSeconds;
using testing::withAds;

// Counts exact matches of the whole entry, unit name included: "banner.destroy" without its unit
// would count 0.
int callsOf(const engine::HouseAds& ads, const std::string& call) {
    return static_cast<int>(std::count(ads.calls().begin(), ads.calls().end(), call));
}

class BannerFSTest : public ::testing::Test {
protected:
    testing::TestEngine t{1, withAds(quickAds())};
};

TEST_F(BannerFSTest, ABannerOfTheBannerUnitShowsAtTheTopOnceLoadedAndGoesWithItsObject) {
    SceneObject& menu = t.object("Menu");
    t.add<BannerFS>(menu);
    t.frame();
    EXPECT_TRUE(adsOnScreen(t.engine()).empty()) << "not loaded yet";
    runSeconds(t.engine(), 0.6);
    EXPECT_EQ(adsOnScreen(t.engine()), std::vector<AdOverlayKind>{AdOverlayKind::Banner});
    const engine::HouseAds& ads = testing::houseAds(t.engine());
    // Comparing the full list also fixes the order: the app is initialized before the banner is
    // created, and the banner is created before it loads.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialize app", "banner.create banner-unit",
                                                     "banner.load banner-unit"}));
    const engine::AdOverlay& banner = t.engine().drawView().adOverlays()[0];
    // Screen y grows upward, so the top edge of the banner equals the screen's height.
    EXPECT_EQ(banner.rect.max.y, t.engine().rendering().screenSize().y) << "at the top";

    t.world().destroy(menu.ref());
    t.frame();
    EXPECT_TRUE(adsOnScreen(t.engine()).empty());
    EXPECT_EQ(callsOf(ads, "banner.destroy banner-unit"), 1);
}

// The switch is set before the placement exists, so its start step already sees it. The empty call
// list shows that not even the ad service is initialized.
TEST_F(BannerFSTest, WithAdsSwitchedOffThereIsNoBanner) {
    t.prefs().setInt(kAdsOffKey, 1);
    t.add<BannerFS>(t.object("Menu"));
    runSeconds(t.engine(), 1);
    EXPECT_TRUE(adsOnScreen(t.engine()).empty());
    EXPECT_TRUE(testing::houseAds(t.engine()).calls().empty());
}

// The panel starts hidden and the table visible, so the frame at the end of SetUp, which runs the
// start step, has a visible table to hide.
class BannerPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = t.object("pauseMenuUI", "Untagged", false).ref();
        table = t.object("ControleTable").ref();
        pause = &t.add<BannerPause>(t.object("PauseBanner"), [&](BannerPause& b) {
            b.pauseMenuUI = panel;
            b.ControleTable = table;
        });
        t.frame();
    }
    int bannersOnScreen() { return testing::houseAds(t.engine()).bannersOnScreen(); }
    int calls(const std::string& call) { return callsOf(testing::houseAds(t.engine()), call); }

    testing::TestEngine t{1, withAds(quickAds())};
    ObjectRef panel;
    ObjectRef table;
    BannerPause* pause = nullptr;  // lives as long as the test's scene
};

// Follows the time scale from 0.5 to 0 on Pause and to 1 on Resume: the earlier value is not
// restored.
TEST_F(BannerPauseTest, PauseFreezesBehindThePanelWithABannerAndResumeTakesBothAway) {
    EXPECT_FALSE(table.isActive()) << "hidden at the start step";
    EXPECT_EQ(calls("banner.create banner-unit"), 0) << "no banner before the first pause";
    t.clock().setTimeScale(0.5f);
    pause->Pause();
    EXPECT_TRUE(panel.isActive());
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 0);
    // The time scale is 0 during this wait, so a banner appearing proves that loading does not run
    // on scaled time.
    runSeconds(t.engine(), 0.6);
    EXPECT_EQ(bannersOnScreen(), 1) << "it loads while play is frozen";
    // The table is already hidden from the start step; showing it again makes it visible whether
    // Resume hides it.
    table.setActive(true);
    pause->Resume();
    EXPECT_FALSE(panel.isActive());
    EXPECT_FALSE(table.isActive());
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 1) << "whatever it was before the pause";
    EXPECT_EQ(bannersOnScreen(), 0);
    EXPECT_EQ(calls("banner.create banner-unit"), 1);
    EXPECT_EQ(calls("banner.destroy banner-unit"), 1);
}

// Each Pause creates its own banner, so the second must destroy the first. Two creates matched by
// two destroys show that none is left without an owner after one Resume.
TEST_F(BannerPauseTest, ASecondPauseReplacesTheBannerSoNoneStaysAfterResume) {
    pause->Pause();
    runSeconds(t.engine(), 0.6);
    pause->Pause();
    runSeconds(t.engine(), 0.6);
    EXPECT_EQ(bannersOnScreen(), 1) << "the earlier banner is gone";
    pause->Resume();
    t.frame();
    EXPECT_EQ(bannersOnScreen(), 0);
    EXPECT_TRUE(adsOnScreen(t.engine()).empty());
    EXPECT_EQ(calls("banner.create banner-unit"), 2);
    EXPECT_EQ(calls("banner.destroy banner-unit"), 2);
}

// Either tag alone must refuse the pause, with no side effects: no panel, no frozen clock and no
// banner even after time enough to load one.
TEST_F(BannerPauseTest, PauseIsRefusedAsThePauseMenusIsOnceTheRoundIsOverOrDuringAnAdOffer) {
    for (const char* tag : {"timesup", "INTERSTITIAL"}) {
        SCOPED_TRACE(tag);
        const ObjectRef signal = t.object(tag, tag).ref();
        pause->Pause();
        runSeconds(t.engine(), 0.6);
        EXPECT_FALSE(panel.isActive());
        EXPECT_FLOAT_EQ(t.clock().timeScale(), 1);
        EXPECT_EQ(bannersOnScreen(), 0);
        // Removes this pass's signal and lets a frame go by, so that the next tag is tested by
        // itself.
        t.world().destroy(signal);
        t.frame();
    }
}

// The clock is stopped by the test and not by Pause, so there is no banner to destroy, yet Resume
// still sets the time scale to 1.
TEST_F(BannerPauseTest, ResumeWithoutAPauseOnlyLetsTheGameRun) {
    t.clock().setTimeScale(0);
    pause->Resume();
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 1);
    EXPECT_EQ(calls("banner.destroy banner-unit"), 0);
}

// No Resume is called, so the banner has to go when its component does. The scene loaded next is
// empty, and one frame is enough for the change. From then on the fixture's pause pointer must not
// be used.
TEST_F(BannerPauseTest, LeavingTheSceneWhilePausedTakesTheBannerAway) {
    t.library().add("next", [](engine::World&) {});
    pause->Pause();
    runSeconds(t.engine(), 0.6);
    ASSERT_EQ(bannersOnScreen(), 1);
    ASSERT_TRUE(t.world().load("next"));
    t.frame();
    EXPECT_EQ(bannersOnScreen(), 0);
    EXPECT_EQ(calls("banner.destroy banner-unit"), 1);
}

// The switch removes only the banner: the panel still opens and the clock still stops.
TEST_F(BannerPauseTest, WithAdsSwitchedOffPauseStillPausesWithoutABanner) {
    t.prefs().setInt(kAdsOffKey, 1);
    pause->Pause();
    runSeconds(t.engine(), 0.6);
    EXPECT_TRUE(panel.isActive());
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 0);
    EXPECT_EQ(calls("banner.create banner-unit"), 0);
}

}  // namespace
}  // namespace orbivore
