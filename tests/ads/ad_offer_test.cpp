// The end-of-round ad offer and the player's switch for ads.

#include <gtest/gtest.h>

#include <string>

#include "ads/ad_offer.h"
#include "ads/ads_choice.h"
#include "ads/ads_toggle.h"
#include "ads/register_ads.h"
#include "ads/reward_pts.h"
#include "platform/schema.h"
#include "platform/widgets.h"
#include "support/house_ads.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::quickAds;
using testing::runSeconds;
using testing::withAds;

// A scene just before a round ends: the "timesup" object and the offer panel exist but are
// inactive, and a rewarded video has already loaded.
class AdOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        timesUp = t.object("timesUp", "timesup", false).ref();
        panel = t.object("InterTabAds", "Untagged", false).ref();
        // The two tagged children are active themselves but sit under an inactive parent, so their
        // tags cannot be found until the offer activates OfferSignals.
        signals = t.object("OfferSignals", "Untagged", false).ref();
        t.object("OfferPending", "InterTimer", true, signals.get());
        t.object("OfferOnScreen", "INTERSTITIAL", true, signals.get());
        offer = &t.add<AdOffer>(t.object("AdOffer"), [&](AdOffer& o) {
            o.InterTabAds = panel;
            o.offerSignals = signals;
        });
        bonus = &t.add<RewardPts>(t.object("RewardedBonus"), [&](RewardPts& r) { r.InterTabAds = panel; });
        runSeconds(t.engine(), 0.6);
        // An offer needs a loaded video, so without this check a slow load would look like a fault
        // in the offer.
        ASSERT_TRUE(t.engine().ads().rewardedVideo().isLoaded());
    }
    // Both tags must be found; either one alone does not count as holding the menu.
    bool held() { return t.world().exists("InterTimer") && t.world().exists("INTERSTITIAL"); }
    // Activates the "timesup" object and runs a single frame, which is all the offer gets to
    // notice it.
    void endRound() {
        timesUp.setActive(true);
        t.frame();
    }

    // Declared first so that the engine is built before the references and pointers into its
    // scene, and destroyed after them.
    testing::TestEngine t{1, withAds(quickAds())};
    ObjectRef timesUp, panel, signals;
    AdOffer* offer = nullptr;
    RewardPts* bonus = nullptr;
};

// The video is ready here, so only the inactive "timesup" object keeps the offer away.
TEST_F(AdOfferTest, NothingIsOfferedDuringTheRound) {
    runSeconds(t.engine(), 2);
    EXPECT_FALSE(panel.isActive());
    EXPECT_FALSE(held());
}

TEST_F(AdOfferTest, TheRoundsEndShowsTheOfferAndHoldsTheMenuUntilNoThanks) {
    endRound();
    EXPECT_TRUE(panel.isActive());
    EXPECT_TRUE(held()) << "in the frame the round ends, before any eater looks again";
    offer->NoThanks();
    EXPECT_FALSE(panel.isActive());
    EXPECT_FALSE(held());
    // The "timesup" object is still active during this second, so the panel would come back if the
    // offer looked only at that.
    runSeconds(t.engine(), 1);
    EXPECT_FALSE(panel.isActive()) << "offered once a round";
}

// Starting the video hides the panel but must not release the menu. The hold outlasts five more
// seconds of frames and ends with the click on the close button, not with time.
TEST_F(AdOfferTest, TheOfferHoldsWhileItsVideoPlaysAndEndsWhenTheVideoCloses) {
    endRound();
    bonus->ShowrewardBasedVideo();
    t.frame();
    EXPECT_FALSE(panel.isActive());
    EXPECT_TRUE(held()) << "the video is on screen";
    runSeconds(t.engine(), 5);
    EXPECT_TRUE(held());
    testing::clickNamed(t.engine(), "AdClose");
    EXPECT_FALSE(held());
}

TEST_F(AdOfferTest, WithAdsSwitchedOffOrNoVideoReadyNothingIsOffered) {
    // Set after SetUp has loaded the video, so the switch alone is what prevents the offer.
    t.prefs().setInt(kAdsOffKey, 1);
    endRound();
    EXPECT_FALSE(panel.isActive());
    EXPECT_FALSE(held());

    // The second engine leaves ads switched on but never gets a video ready, which separates this
    // cause from the switch. It has no signal objects, so only its panel is checked.
    testing::TestEngine unfilled(1, withAds(quickAds(0)));
    const ObjectRef over = unfilled.object("timesUp", "timesup", false).ref();
    const ObjectRef unfilledPanel = unfilled.object("InterTabAds", "Untagged", false).ref();
    unfilled.add<AdOffer>(unfilled.object("AdOffer"), [&](AdOffer& o) { o.InterTabAds = unfilledPanel; });
    unfilled.add<RewardPts>(unfilled.object("RewardedBonus"));
    // Longer than the 0.6 seconds that are enough for a load in SetUp, so the missing offer is not
    // just a load still under way.
    runSeconds(unfilled.engine(), 1);
    over.setActive(true);
    unfilled.frame();
    EXPECT_FALSE(unfilledPanel.isActive()) << "an offer of nothing is no offer";
}

TEST(AdsToggle, TogglingSwitchesAdsOffAndOnAndSavesTheChoiceAtOnce) {
    testing::TestEngine t;
    SceneObject& caption = t.object("AdsLabel");
    auto& label = t.add<TextLabel>(caption);
    auto& toggle = t.add<AdsToggle>(t.object("AdsSwitch"), [&](AdsToggle& a) {
        a.label = ComponentRef<TextLabel>(caption.ref(), &label);
    });
    t.frame();
    EXPECT_EQ(label.text, "ADS: ON");
    EXPECT_FALSE(adsSwitchedOff(t.prefs()));
    toggle.Toggle();
    EXPECT_EQ(label.text, "ADS: OFF");
    // The fallback is the opposite of the expected value here and in the last check: a missing key
    // would read 0 where 1 is expected, and later 1 where 0 is expected.
    EXPECT_EQ(t.prefs().getInt("adsOff", 0), 1);
    // Checked right after the first toggle, with no frame or shutdown in between that could have
    // done the saving.
    EXPECT_GE(t.prefs().saves, 1);
    toggle.Toggle();
    EXPECT_EQ(label.text, "ADS: ON");
    EXPECT_EQ(t.prefs().getInt("adsOff", 1), 0);
}

// Compares whole lists, so a missing, extra, renamed or reordered field or handler fails. Scene
// files refer to these names, so a rename in the code has to be matched there.
TEST(RegisterAds, ScenesNameThePlacementsTheirReferencesAndTheirButtons) {
    ComponentRegistry registry;
    registerAdsComponents(registry);
    struct Expected {
        const char* component;
        std::vector<std::string> fields;
        std::vector<std::string> handlers;
    };
    const Expected expected[] = {
        {"BannerFS", {}, {}},
        {"BannerPause", {"pauseMenuUI", "ControleTable"}, {"Pause", "Resume"}},
        {"internewtest", {"InterTabAds", "App_ID", "Interstitial_AD_ID"}, {"ShowInterAd"}},
        {"AdsScripts", {"InterstitialAdID"}, {"LoadInterstitialAd", "ShowInterstitialAd"}},
        {"RewardPts",
         {"InterTabAds", "plus100Pts", "ONEhndPts", "appId", "Video_AD_ID"},
         {"ShowrewardBasedVideo"}},
        {"rewardBasedVdo", {}, {"ShowrewardBasedVideo"}},
        {"AdOffer", {"InterTabAds", "offerSignals"}, {"NoThanks"}},
        {"AdsToggle", {"label", "onText", "offText"}, {"Toggle"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.component);
        const ComponentSchema* schema = registry.find(e.component);
        // Ends the whole test when a component is not registered, because the loops below
        // dereference the schema.
        ASSERT_NE(schema, nullptr);
        std::vector<std::string> fields;
        for (const FieldSpec& field : schema->fields)
            fields.push_back(field.name);
        EXPECT_EQ(fields, e.fields) << "in declaration order; the platform objects stay out of scene files";
        std::vector<std::string> handlers;
        for (const HandlerSpec& handler : schema->handlers)
            handlers.push_back(handler.name);
        EXPECT_EQ(handlers, e.handlers);
    }
}

}  // namespace
}  // namespace orbivore
