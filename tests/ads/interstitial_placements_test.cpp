// The interstitial placements: AdsScripts behind its load and show buttons, and
// internewtest, which loads at its start step and shows from an ad-offer panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_choice.h"
#include "ads/ads_scripts.h"
#include "ads/internewtest.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using engine::AdOverlayKind;
using testing::adsOnScreen;
using testing::quickAds;
using testing::runSeconds;
using testing::withAds;

// The scene starts without a placement, so a test can change the preferences before the start step
// runs.
class InterstitialPlacements : public ::testing::Test {
protected:
    int calls(const std::string& call) {
        const std::vector<std::string>& made = testing::houseAds(t.engine()).calls();
        return static_cast<int>(std::count(made.begin(), made.end(), call));
    }
    // The frame runs the start step, so the interstitial for "unit" has been created by the time
    // the reference is returned.
    AdsScripts& adsScripts() {
        AdsScripts& scripts =
            t.add<AdsScripts>(t.object("Ads"), [](AdsScripts& a) { a.InterstitialAdID = "unit"; });
        t.frame();
        return scripts;
    }

    testing::TestEngine t{1, withAds(quickAds())};
};

// One second is longer than a load takes here, and the single entry in the call list rules out a
// load and an initialization by this placement.
TEST_F(InterstitialPlacements, AdsScriptsCreatesItsInterstitialAtTheStartStepAndLoadsNothing) {
    adsScripts();
    runSeconds(t.engine(), 1);
    EXPECT_EQ(testing::houseAds(t.engine()).calls(), std::vector<std::string>{"interstitial.create unit"});
}

// The first press finds nothing loaded and starts a load. One frame later that load is not
// finished, so the second press starts another: two loads and no show. The second that follows
// also proves that a finished load does not show itself without a new press.
TEST_F(InterstitialPlacements, ShowPressedTwiceQuicklyOnlyLoadsAndThenLoadsAgain) {
    AdsScripts& scripts = adsScripts();
    scripts.ShowInterstitialAd();
    t.frame();
    scripts.ShowInterstitialAd();
    runSeconds(t.engine(), 1);
    EXPECT_TRUE(adsOnScreen(t.engine()).empty());
    EXPECT_EQ(calls("interstitial.load unit"), 2);
    EXPECT_EQ(calls("interstitial.show unit"), 0);
    EXPECT_EQ(t.log().count(LogLevel::Warning), 0) << "it never shows what is not loaded";
}

// The same two presses with 0.6 seconds between them: the first loads, the second finds the ad
// ready and shows it.
TEST_F(InterstitialPlacements, ShowPressedOnceTheLoadCameInShowsTheInterstitial) {
    AdsScripts& scripts = adsScripts();
    scripts.ShowInterstitialAd();
    runSeconds(t.engine(), 0.6);
    scripts.ShowInterstitialAd();
    t.frame();
    EXPECT_EQ(adsOnScreen(t.engine()), std::vector<AdOverlayKind>{AdOverlayKind::Interstitial});
    EXPECT_FLOAT_EQ(t.clock().timeScale(), 1) << "the time scale is the game's business";
}

// Goes through both buttons, with a wait long enough for a load between them, so that a load
// started by mistake would be noticed.
TEST_F(InterstitialPlacements, WithAdsSwitchedOffAdsScriptsNeitherLoadsNorShows) {
    t.prefs().setInt(kAdsOffKey, 1);
    AdsScripts& scripts = adsScripts();
    scripts.LoadInterstitialAd();
    runSeconds(t.engine(), 0.6);
    scripts.ShowInterstitialAd();
    t.frame();
    EXPECT_EQ(calls("interstitial.load unit"), 0);
    EXPECT_TRUE(adsOnScreen(t.engine()).empty());
}

TEST_F(InterstitialPlacements, AnEmptyUnitIsSaidOnceAndTheGameGoesOn) {
    t.add<AdsScripts>(t.object("Ads"));
    t.frame();
    EXPECT_TRUE(t.log().contains("InterstitialAdID is empty"));
}

// The test sets neither identifier, so the values checked after the first frame were filled in
// from the ads configuration by the placement itself.
TEST_F(InterstitialPlacements, InternewtestLoadsTheConfiguredUnitAtItsStartStep) {
    const ObjectRef panel = t.object("InterTabAds").ref();
    internewtest& placement =
        t.add<internewtest>(t.object("Ads"), [&](internewtest& i) { i.InterTabAds = panel; });
    t.frame();
    EXPECT_EQ(placement.App_ID, "app");
    EXPECT_EQ(placement.Interstitial_AD_ID, "interstitial-unit");
    EXPECT_EQ(testing::houseAds(t.engine()).calls(),
              (std::vector<std::string>{"initialize app", "interstitial.create interstitial-unit",
                                        "interstitial.load interstitial-unit"}));
    runSeconds(t.engine(), 0.6);
    placement.ShowInterAd();
    t.frame();
    EXPECT_FALSE(panel.isActive());
    EXPECT_EQ(adsOnScreen(t.engine()), std::vector<AdOverlayKind>{AdOverlayKind::Interstitial});
}

// Only the start step's frame passes before the show, too little for the load to finish. The panel
// must close anyway, or the player would be stuck behind an offer with nothing to show.
TEST_F(InterstitialPlacements, InternewtestHidesThePanelEvenWhenNoAdIsReadyAndNothingShows) {
    const ObjectRef panel = t.object("InterTabAds").ref();
    internewtest& placement = t.add<internewtest>(t.object("Ads"), [&](internewtest& i) {
        i.InterTabAds = panel;
        // A unit set in the scene wins over the configured one, as the name in the logged message
        // below confirms.
        i.Interstitial_AD_ID = "scene-unit";
    });
    t.frame();
    placement.ShowInterAd();
    t.frame();
    EXPECT_FALSE(panel.isActive());
    EXPECT_TRUE(adsOnScreen(t.engine()).empty()) << "no blank overlay";
    // Unlike AdsScripts, this placement asks for the show without a loaded ad, and that leaves a
    // message in the log instead of an overlay.
    EXPECT_TRUE(t.log().contains("Interstitial scene-unit was shown before it loaded"));
}

}  // namespace
}  // namespace orbivore
