// The quality settings: each button changes one setting through the platform at once, the
// store keeps what the player chose, the labels say what is in effect, and stored values are
// read with care.

#include "frontend/quality_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "arena/catalogue.h"
#include "engine/rendering/kept_render_quality.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using testing::TestEngine;

// Follows a button press on QualitySettings to its three results: the engine's render quality, the
// preference store and the four labels. QualityScreen builds the panel around the caller's engine
// and runs one frame, so a test that wants other values in effect at the start must apply them
// before building it. The platform object keeps what was applied to it, which lets the tests count
// the calls. Reading stored values back is tested without a screen, through storedRenderQuality.
struct QualityScreen {
    explicit QualityScreen(TestEngine& engine) : t(engine) {
        settings = &t.add<QualitySettings>(t.object("RecordsManager"), [&](QualitySettings& q) {
            q.QualityTable = table.ref();
            q.orbDetailLabel = {orbDetail.objectRef(), &orbDetail};
            q.effectsLabel = {effects.objectRef(), &effects};
            q.vsyncLabel = {vsync.objectRef(), &vsync};
            q.fullscreenLabel = {fullscreen.objectRef(), &fullscreen};
        });
        t.frame();
    }
    // The cast is to a reference, so an engine with another quality backend throws std::bad_cast
    // here and does not give a null pointer.
    engine::KeptRenderQuality& platform() {
        return dynamic_cast<engine::KeptRenderQuality&>(t.engine().rendering().quality());
    }
    // Joins the texts in the order of RenderQuality's values: orb detail, effects, vsync,
    // fullscreen. High, true, true, false reads "HIGH ON ON OFF".
    std::string labels() const {
        return orbDetail.text + " " + effects.text + " " + vsync.text + " " + fullscreen.text;
    }

    TestEngine& t;
    // These are initialised from t, and before the constructor body runs, so the callback there
    // can already refer to the panel and the labels.
    SceneObject& table = t.object("QualityTable");
    TextLabel& orbDetail = t.add<TextLabel>(t.object("OrbDetailValue"));
    TextLabel& effects = t.add<TextLabel>(t.object("EffectsValue"));
    TextLabel& vsync = t.add<TextLabel>(t.object("VsyncValue"));
    TextLabel& fullscreen = t.add<TextLabel>(t.object("FullscreenValue"));
    QualitySettings* settings = nullptr;
};

TEST(QualitySettings, TheScreenOpensWithThePanelHiddenShowingWhatIsInEffect) {
    TestEngine t;
    t.engine().rendering().quality().apply({OrbDetail::Medium, false, true, true});
    QualityScreen screen(t);
    EXPECT_FALSE(screen.table.activeSelf());
    EXPECT_EQ(screen.labels(), "MEDIUM OFF ON ON");

    t.engine().rendering().quality().apply({OrbDetail::Medium, false, true, false});  // as F11 does
    // No frame runs between the change and this call, so the new text must come from opening the
    // panel.
    screen.settings->OpenQualityTable();
    EXPECT_TRUE(screen.table.activeSelf());
    EXPECT_EQ(screen.labels(), "MEDIUM OFF ON OFF") << "opening shows the window as it is now";
    screen.settings->CloseQualityTable();
    EXPECT_FALSE(screen.table.activeSelf());
}

// One button with its expected results. The stored value is 0 or 1 for a switch, and 0, 1 or 2 for
// low, medium or high orb detail.
struct ChangeCase {
    std::string name;
    std::function<void(QualitySettings&)> press;
    std::string_view key;
    int stored;
    RenderQuality applied;
    std::string labels;
};

// A fresh engine is at high, on, on, off, and each expected value differs from that in one place.
// The orb detail goes to low because the step after high wraps round.
TEST(QualitySettings, EachButtonAppliesItsSettingAtOnceAndStoresOnlyThatOne) {
    const std::vector<ChangeCase> cases{
        {"orb detail",
         &QualitySettings::NextOrbDetail,
         prefkeys::QualityOrbDetail,
         0,
         {OrbDetail::Low, true, true, false},
         "LOW ON ON OFF"},
        {"effects",
         &QualitySettings::ToggleEffects,
         prefkeys::QualityEffects,
         0,
         {OrbDetail::High, false, true, false},
         "HIGH OFF ON OFF"},
        {"vsync",
         &QualitySettings::ToggleVsync,
         prefkeys::QualityVsync,
         0,
         {OrbDetail::High, true, false, false},
         "HIGH ON OFF OFF"},
        {"fullscreen",
         &QualitySettings::ToggleFullscreen,
         prefkeys::QualityFullscreen,
         1,
         {OrbDetail::High, true, true, true},
         "HIGH ON ON ON"},
    };
    for (const ChangeCase& change : cases) {
        SCOPED_TRACE(change.name);
        TestEngine t;
        QualityScreen screen(t);
        change.press(*screen.settings);
        // Exactly one entry means that building the screen and running its start step apply
        // nothing, and that one press applies once.
        ASSERT_EQ(screen.platform().applied().size(), 1u);
        EXPECT_EQ(screen.platform().applied().back(), change.applied);
        EXPECT_EQ(screen.labels(), change.labels);
        // The fallback of -1 is a value no button stores, so a missing key cannot pass for a
        // stored 0.
        EXPECT_EQ(t.prefs().getInt(change.key, -1), change.stored);
        EXPECT_EQ(t.prefs().entries().size(), 1u) << "the settings not touched stay unstored";
    }
}

// Starting from high, four presses wrap to low, climb through medium and high, and wrap again. The
// last one leaves 0 in the store.
TEST(QualitySettings, TheOrbDetailGoesRoundFromLowToHigh) {
    TestEngine t;
    QualityScreen screen(t);
    std::string seen;
    for (int press = 0; press < 4; ++press) {
        screen.settings->NextOrbDetail();
        seen += screen.orbDetail.text + " ";
    }
    EXPECT_EQ(seen, "LOW MEDIUM HIGH LOW ");
    EXPECT_EQ(t.prefs().getInt(prefkeys::QualityOrbDetail, -1), 0);
}

// An empty value for read means a default RenderQuality, the same result as with nothing stored.
struct StoredCase {
    std::string name;
    std::vector<std::pair<std::string_view, int>> stored;
    RenderQuality read;
    int warnings;
};

TEST(QualitySettings, StoredSettingsAreReadAndOnesOutOfRangeFallBackToTheDefaultWithAWarning) {
    const std::vector<StoredCase> cases{
        {"nothing stored", {}, {}, 0},
        {"all stored",
         {{prefkeys::QualityOrbDetail, 1},
          {prefkeys::QualityEffects, 0},
          {prefkeys::QualityVsync, 0},
          {prefkeys::QualityFullscreen, 1}},
         {OrbDetail::Medium, false, false, true},
         0},
        {"out of range", {{prefkeys::QualityOrbDetail, 7}, {prefkeys::QualityFullscreen, -1}}, {}, 2},
    };
    // Each bad value is judged alone: 7 and -1 in the last case fall back separately, which gives
    // two warnings.
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        for (const auto& [key, value] : c.stored)
            t.prefs().setInt(key, value);
        EXPECT_EQ(storedRenderQuality(t.prefs(), t.log()), c.read);
        EXPECT_EQ(t.log().count(LogLevel::Warning), c.warnings);
    }
    TestEngine t;
    t.prefs().setInt(prefkeys::QualityOrbDetail, 7);
    storedRenderQuality(t.prefs(), t.log());
    EXPECT_TRUE(t.log().contains("\"qualityOrbDetail\" is 7; it should be 0 (low), 1 (medium) or 2 (high)"));
}

}  // namespace
}  // namespace orbivore
