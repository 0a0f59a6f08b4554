// The menus in a real window at the smallest size they are laid out for (800x600): the game
// opens on the main menu, and both screens show their parts where the scenes put them.
// Pixel checks, not golden images.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_front_end.h"
#include "app/runner.h"
#include "screenshot_file.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using testing::Rgb;

struct WindowRun {
    int exitCode = 0;
    std::string out, err;
};

// Renders 60 frames at 800x600 and saves the last one; `scene` empty starts where the game
// starts. The software renderer: Mesa's GL driver leaves allocations the leak checker cannot name.
WindowRun screenshot(const std::filesystem::path& data, const std::filesystem::path& file,
                     const std::string& scene) {
    std::vector<std::string> arguments = {"orbivore",    "--frames",  "60",         "--screenshot",
                                          file.string(), "--window",  "800x600",    "--renderer",
                                          "software",    "--summary", "--data-dir", data.string()};
    if (!scene.empty()) arguments.insert(arguments.end(), {"--scene", scene});
    app::RunEnvironment environment;
    environment.openFrontEnd = app::openDesktopFrontEnd;  // linked in, as no module is beside the tests
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    WindowRun run;
    run.exitCode = app::run(arguments, environment, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

bool bright(Rgb c) {
    return c.r + c.g + c.b > 600;
}
bool buttonBlue(Rgb c) {  // the play button, #2a6fdb
    return c.b > 180 && c.r < 90 && c.g > 80 && c.g < 150;
}
bool sliderBlue(Rgb c) {  // a slider's filled part, in the buttons' blue
    return c.b > 200 && c.g > 90 && c.r < 110;
}
bool gold(Rgb c) {
    return c.r > 220 && c.g > 180 && c.b < 80;
}

TEST(MenusInAWindow, TheGameOpensOnTheMainMenu) {
    orbivore::testing::TemporaryFolder data;
    const std::filesystem::path file = data.path() / "menu.png";
    const WindowRun run = screenshot(data.path(), file, "");
    if (run.exitCode != 0 && run.err.find("needs a display") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["scene"], "firstscene");

    testing::ScreenshotFile shot(file);
    ASSERT_TRUE(shot.loaded()) << IMG_GetError();
    ASSERT_EQ(shot.width(), 800);
    // The title in white across the top, the orb glowing under it, the play button under that.
    EXPECT_GT(shot.count(220, 24, 580, 84, bright), 2000);
    EXPECT_GT(shot.count(370, 140, 430, 200, [](Rgb c) { return c.b > 150 && c.g > 150 && c.r < c.b; }),
              1500);
    EXPECT_GT(shot.count(215, 238, 585, 276, buttonBlue), 8000);
    EXPECT_EQ(shot.count(215, 584, 585, 600, buttonBlue), 0) << "the buttons end above the bottom edge";
    // The sound button, bottom left (x 210 to 440, y 510 to 556): its speaker at the left end,
    // then a clear gap, then SOUND: ON, so no letter is drawn over the speaker.
    EXPECT_GT(shot.count(222, 519, 250, 547, bright), 150) << "the speaker";
    EXPECT_EQ(shot.count(252, 514, 264, 552, bright), 0) << "the gap between the speaker and the words";
    EXPECT_GT(shot.count(268, 514, 420, 552, bright), 600) << "the words";
}

TEST(MenusInAWindow, TheRecordsScreenShowsTheRecordsAndTheSliders) {
    orbivore::testing::TemporaryFolder data;
    const std::filesystem::path file = data.path() / "records.png";
    const WindowRun run = screenshot(data.path(), file, "settings");
    if (run.exitCode != 0 && run.err.find("needs a display") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;

    testing::ScreenshotFile shot(file);
    ASSERT_TRUE(shot.loaded()) << IMG_GetError();
    // Both records in gold, "0" on a first launch, in the cards below the title.
    EXPECT_GT(shot.count(30, 130, 120, 190, gold), 200);
    EXPECT_GT(shot.count(420, 130, 510, 190, gold), 200);
    // Both sliders full at 0 dB: their tracks are filled to the right end.
    EXPECT_GT(shot.count(160, 452, 340, 460, sliderBlue), 1000);
    EXPECT_GT(shot.count(550, 452, 730, 460, sliderBlue), 1000);
}

}  // namespace
}  // namespace orbivore
