// The Timer round in a real window: a screenshot shows the orb, the clock and the score
// where the scene puts them. Pixel checks, not a golden image.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_front_end.h"
#include "app/game_loader.h"
#include "app/runner.h"
#include "desktop/desktop_window.h"
#include "desktop_test_support.h"
#include "screenshot_file.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

TEST(TimerRoundInAWindow, TheScreenshotShowsTheOrbTheClockAndTheScore) {
    orbivore::testing::TemporaryFolder data;
    const std::filesystem::path file = data.path() / "round.png";
    // The software renderer: Mesa's GL driver leaves allocations the leak checker cannot name.
    const std::vector<std::string> arguments = {
        "orbivore", "--scene",  "timer2",     "--frames", "240",        "--screenshot",      file.string(),
        "--window", "1280x720", "--renderer", "software", "--data-dir", data.path().string()};
    app::RunEnvironment environment;
    environment.openFrontEnd = app::openDesktopFrontEnd;  // linked in, as no module is beside the tests
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    const int exitCode = app::run(arguments, environment, out, err);
    if (exitCode != 0 && err.str().find("needs a display") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << err.str();
    ASSERT_EQ(exitCode, 0) << err.str();

    testing::ScreenshotFile shot(file);
    ASSERT_TRUE(shot.loaded()) << IMG_GetError();
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    using testing::Rgb;
    auto bright = [](Rgb c) { return c.r + c.g + c.b > 600; };
    auto cyan = [](Rgb c) { return c.b > 150 && c.g > 150 && c.r < c.b; };
    auto dark = [](Rgb c) { return c.r + c.g + c.b < 200; };

    // The camera follows the orb, so it glows at the middle of the view.
    EXPECT_GT(shot.count(620, 340, 660, 380, cyan), 800);
    // The clock: dark digits on its light panel, top centre.
    EXPECT_GT(shot.count(560, 16, 720, 72, bright), 2000);
    EXPECT_GT(shot.count(580, 24, 700, 66, dark), 150);
    // "SCORE: 0" in white at the top left, over the dark field.
    EXPECT_GT(shot.count(24, 20, 220, 64, bright), 150);
    EXPECT_EQ(shot.count(24, 200, 220, 240, bright), 0) << "no label where the scene puts none";
    // The pause button shows its round picture: its corners show what lies beside it, its
    // face (left of the "II") is lighter.
    auto sum = [](Rgb c) { return c.r + c.g + c.b; };
    EXPECT_NEAR(sum(shot.at(1191, 697)), sum(shot.at(1180, 697)), 30);
    EXPECT_GT(sum(shot.at(1204, 664)), sum(shot.at(1191, 697)) + 40);
}

}  // namespace
}  // namespace orbivore

namespace orbivore {
namespace {

class QuietLog final : public Log {
public:
    void write(LogLevel, std::string_view) override {}
};

// Mouse motion events through the window's own queue move the orb, as a player's mouse does.
TEST(TimerRoundInAWindow, AScriptedMousePathMovesTheOrb) {
    desktop::WindowOptions options;
    options.renderer = desktop::RendererKind::Software;
    options.vsync = false;
    auto window = desktop::DesktopWindow::open(options);
    if (!window) GTEST_SKIP() << "No display could be had: " << window.error();
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
    ASSERT_TRUE(opened) << opened.error();
    app::Game game = std::move(opened).value();
    ASSERT_TRUE(game.engine->start("timer2"));

    auto moveMouse = [&](int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(&window.value().window());
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    };
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            auto frame = window.value().poll(*game.engine);
            ASSERT_TRUE(frame);
            game.engine->runFrame(1.0f / 60, frame->input);
        }
    };
    // Hold the pointer on the orb through the countdown, then lead it right, then up.
    moveMouse(640, 360);
    play(200);
    const Vec3 start = game.engine->world().find("player")->transform().position();
    moveMouse(1100, 360);
    play(60);
    const Vec3 right = game.engine->world().find("player")->transform().position();
    EXPECT_GT(right.x - start.x, 2.0f);
    EXPECT_NEAR(right.y, start.y, 0.3f);
    moveMouse(640, 660);  // window pixels grow downward: this is below the orb
    play(60);
    const Vec3 down = game.engine->world().find("player")->transform().position();
    EXPECT_LT(down.y - right.y, -2.0f);
    game.engine->shutdown();
}

// F11 and resizes change the window's size under a running round: the very next frame lays
// the interface out for the new size and draws it there.
TEST(TimerRoundInAWindow, AfterAFullscreenToggleTheInterfaceFollowsTheNewSize) {
    desktop::WindowOptions options;
    options.width = 800;
    options.height = 600;
    options.renderer = desktop::RendererKind::Software;
    options.vsync = false;
    auto window = desktop::DesktopWindow::open(options);
    if (!window) GTEST_SKIP() << "No display could be had: " << window.error();
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Backends backends;
    backends.log = std::make_unique<QuietLog>();
    auto opened = app::openGame(config, std::move(backends), ORBIVORE_CONTENT_DIR);
    ASSERT_TRUE(opened) << opened.error();
    app::Game game = std::move(opened).value();
    ASSERT_TRUE(game.engine->start("timer2"));
    desktop::Renderer2D renderer(window.value());
    auto play = [&] {
        auto frame = window.value().poll(*game.engine);
        ASSERT_TRUE(frame);
        game.engine->runFrame(1.0f / 60, frame->input);
        renderer.draw(*game.engine);
    };
    // The clock's panel is centred at the top, as wide as the interface's scale for this
    // screen makes it, and its left part (clear of the digits) is drawn light.
    std::optional<float> clockUnits;  // its width in layout units
    auto expectClockAtTheTopCentre = [&](Vec2 screen) {
        const ScreenRect clock =
            game.engine->world().findByName("TimerPro")->component<RectTransform>()->screenRect();
        const float scale = game.engine->world().findByName("HUD")->component<Canvas>()->scaleFor(screen);
        if (!clockUnits) clockUnits = (clock.max.x - clock.min.x) / scale;
        EXPECT_NEAR(clock.max.x - clock.min.x, *clockUnits * scale, 0.5f)
            << "the interface follows the screen";
        EXPECT_NEAR((clock.min.x + clock.max.x) / 2, screen.x / 2, 1);
        EXPECT_LT(screen.y - clock.max.y, 0.05f * screen.y);
        const testing::Pixels pixels(window.value().renderer());
        ASSERT_EQ(Vec2(pixels.width(), pixels.height()), screen);
        const Color32 panel = pixels.atEngine(
            {clock.min.x + 0.12f * (clock.max.x - clock.min.x), (clock.min.y + clock.max.y) / 2});
        EXPECT_GT(panel.r + panel.g + panel.b, 600) << testing::describe(panel);
    };
    for (int i = 0; i < 5; ++i)
        play();
    expectClockAtTheTopCentre({800, 600});

    window.value().setFullscreen(true);
    // The X server answers in its own time; a few frames are plenty.
    for (int i = 0; i < 30 && game.engine->rendering().screenSize() == Vec2(800, 600); ++i)
        play();
    const Vec2 fullscreen = game.engine->rendering().screenSize();
    if (fullscreen == Vec2(800, 600)) GTEST_SKIP() << "This display gives the window no fullscreen size.";
    play();
    expectClockAtTheTopCentre(fullscreen);

    // Then a window of another size. (Left without a window manager, as on Xvfb, fullscreen
    // keeps the screen's size, so the test resizes instead of waiting for the old one.)
    window.value().setFullscreen(false);
    SDL_SetWindowSize(&window.value().window(), 1024, 640);
    for (int i = 0; i < 30 && game.engine->rendering().screenSize() != Vec2(1024, 640); ++i)
        play();
    play();
    expectClockAtTheTopCentre({1024, 640});
    game.engine->shutdown();
}

}  // namespace
}  // namespace orbivore
