// The quality settings in a real window: what the drawing leaves out without effects, how
// finely the orb is worked out, and the window's own settings, applied at once and, from the
// store, from a run's first frame.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_front_end.h"
#include "app/runner.h"
#include "arena/catalogue.h"
#include "desktop/desktop.h"
#include "desktop/desktop_render_quality.h"
#include "desktop/orb_shader.h"
#include "desktop_test_support.h"
#include "engine/store/sqlite_preference_store.h"
#include "screenshot_file.h"
#include "support/temporary_folder.h"

namespace orbivore::testing {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

using QualityDrawing = WindowTest;

// One scene is drawn twice with only the effects switch changed between. The rock is the control:
// it must stay red, so a renderer that drew nothing at all would fail too.
TEST_F(QualityDrawing, WithoutEffectsTheGlowAndThePassingEffectsAreLeftOutAndTheRestIsDrawn) {
    Camera& view = camera({0, 0, -10}, 3, kBlack);
    shape("Rock", {-1.5f, 0, 0}, box({1, 1}), kRed);
    Sprite& spark = shape("Spark", {1.5f, 0, 0}, box({1, 1}), kGreen);
    // This flag alone sets the spark apart from the rock, which is otherwise built the same way
    // apart from place and colour.
    spark.effect = true;
    SceneObject& lamp = game_.object("Lamp");
    lamp.transform().setPosition({0, 1.5f, 0});
    game_.add<Light>(lamp, [](Light& light) { light.range = 1; });
    const Vec2 rock = view.worldToScreen({-1.5f, 0, 0});
    const Vec2 sparkAt = view.worldToScreen({1.5f, 0, 0});
    // The lamp's own position, which neither box covers, so any red found there comes from the
    // light.
    const Vec2 glow = view.worldToScreen({0, 1.5f, 0});

    const Pixels withEffects = draw();
    EXPECT_TRUE(near(withEffects.atEngine(sparkAt), toColor32(kGreen)));
    EXPECT_GT(withEffects.atEngine(glow).r, 60) << describe(withEffects.atEngine(glow));

    renderer_->setEffects(false);
    const Pixels without = draw();
    EXPECT_TRUE(near(without.atEngine(rock), toColor32(kRed)));
    EXPECT_TRUE(near(without.atEngine(sparkAt), toColor32(kBlack))) << describe(without.atEngine(sparkAt));
    EXPECT_TRUE(near(without.atEngine(glow), toColor32(kBlack))) << describe(without.atEngine(glow));
}

struct OrbResolutionCase {
    float screenPixels;
    int low, medium, high;
};

// Every answer is a multiple of 16. For 100 screen pixels High gives 112, the first such multiple
// that is not below 100, while Low already stops at 48, the same as it gives for 1000.
TEST(OrbResolution, LowerDetailsWorkTheOrbOutInFewerPixels) {
    const OrbResolutionCase cases[] = {
        {10, 16, 16, 16},     // the smallest texture there is
        {100, 48, 64, 112},   // in steps of 16
        {1000, 48, 96, 160},  // each detail's most
    };
    for (const OrbResolutionCase& c : cases) {
        SCOPED_TRACE(c.screenPixels);
        EXPECT_EQ(desktop::OrbTextures::resolution(c.screenPixels, OrbDetail::Low), c.low);
        EXPECT_EQ(desktop::OrbTextures::resolution(c.screenPixels, OrbDetail::Medium), c.medium);
        EXPECT_EQ(desktop::OrbTextures::resolution(c.screenPixels, OrbDetail::High), c.high);
    }
}

TEST(DesktopQuality, EverySettingTakesEffectAtOnceAndTheWindowSaysWhetherItIsFullscreen) {
    desktop::WindowOptions options;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    options.renderer = desktop::RendererKind::Software;
    options.vsync = false;
    auto opened = desktop::Desktop::open(options);
    if (!opened) GTEST_SKIP() << "No display could be had: " << opened.error();
    desktop::Desktop& shown = opened.value();
    desktop::DesktopRenderQuality quality(shown);

    // Low detail, no effects, vsync on, fullscreen on. Vsync was opened as off and the other three
    // differ from the defaults checked further down, so each assertion needs apply() to have done
    // something.
    const RenderQuality low{OrbDetail::Low, false, true, true};
    quality.apply(low);
    EXPECT_EQ(shown.renderer().orbTextures().detail(), OrbDetail::Low);
    EXPECT_FALSE(shown.renderer().effects());
    EXPECT_TRUE(shown.window().vsyncRequested());
    EXPECT_TRUE(shown.window().fullscreen());
    EXPECT_EQ(quality.current(), low);

    // This goes straight to the window, past the quality object, so current() has to ask the
    // window and not repeat what was last applied.
    shown.window().setFullscreen(false);  // as F11 does
    EXPECT_FALSE(quality.current().fullscreen);

    // The defaults: High detail, effects on, not fullscreen. Vsync has no line of its own here and
    // is covered by the whole comparison at the end.
    quality.apply({});
    EXPECT_EQ(shown.renderer().orbTextures().detail(), OrbDetail::High);
    EXPECT_TRUE(shown.renderer().effects());
    EXPECT_FALSE(shown.window().fullscreen());
    EXPECT_EQ(quality.current(), RenderQuality{});
}

// A Timer round's first seconds in a window, the orb in the middle with its light.
struct RoundShot {
    std::string error;  // empty when the run went well
    // Stays empty when the run failed, so error must be checked before this is dereferenced.
    std::optional<ScreenshotFile> shot;
};

// Plays 240 frames with `data` as the run's data folder and loads the picture saved there.
// Whatever the caller put in that folder beforehand, such as stored preferences, is there when the
// run starts.
void roundScreenshot(const std::filesystem::path& data, RoundShot& result) {
    const std::filesystem::path file = data / "round.png";
    const std::vector<std::string> arguments = {
        "orbivore", "--scene",  "timer2",     "--frames", "240",        "--screenshot", file.string(),
        "--window", "1280x720", "--renderer", "software", "--data-dir", data.string()};
    app::RunEnvironment environment;
    environment.openFrontEnd = app::openDesktopFrontEnd;  // linked in, as no module is beside the tests
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    if (app::run(arguments, environment, out, err) != 0) {
        result.error = err.str();
        return;
    }
    result.shot.emplace(file);
}

TEST(DesktopQuality, TheStoredSettingsHoldFromTheFirstFrameOfARun) {
    const auto glowing = [](Rgb c) { return c.b > 75 && c.g > 45; };
    // Left of the orb, inside its light's range but outside the orb's own glow.
    constexpr int kLeft = 560, kTop = 340, kRight = 590, kBottom = 380;

    TemporaryFolder withEffects;
    RoundShot bright;
    roundScreenshot(withEffects.path(), bright);
    // Only the first run may skip for want of a display; once it has worked, a failure of the
    // second is a real one.
    if (bright.error.find("needs a display") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << bright.error;
    ASSERT_TRUE(bright.error.empty()) << bright.error;
    ASSERT_TRUE(bright.shot->loaded()) << IMG_GetError();
    EXPECT_GT(bright.shot->count(kLeft, kTop, kRight, kBottom, glowing), 1000);

    TemporaryFolder withoutEffects;
    {
        // The inner block closes the store before the run starts on the same folder. The log is
        // declared first, so it outlives the store that was given it.
        RecordingLog log;
        auto prefs = engine::SqlitePreferenceStore::open(withoutEffects.path() / "prefs.db", log);
        prefs->setInt(prefkeys::QualityEffects, 0);
    }
    RoundShot plain;
    roundScreenshot(withoutEffects.path(), plain);
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    ASSERT_TRUE(plain.shot->loaded()) << IMG_GetError();
    // Same area and same test of colour as in the first run, so the stored 0 is the only
    // difference between the two.
    EXPECT_EQ(plain.shot->count(kLeft, kTop, kRight, kBottom, glowing), 0);
}

}  // namespace
}  // namespace orbivore::testing
