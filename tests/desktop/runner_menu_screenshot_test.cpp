// The lane runner's menu in a real window at 800x600, with its key bindings screen open:
// every binding's key readable and the screen's buttons inside the window.
// Pixel checks, not golden images.

#include <gtest/gtest.h>

#include <fstream>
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

bool bright(Rgb c) {
    return c.r + c.g + c.b > 600;
}
bool buttonBlue(Rgb c) {  // the SAVE button, #2a6fdb
    return c.b > 180 && c.r < 90 && c.g > 80 && c.g < 150;
}
bool keyBlue(Rgb c) {  // a binding's button, #2d569c
    return c.b > 130 && c.b < 180 && c.r < 70 && c.g > 65 && c.g < 110;
}

TEST(RunnerMenuInAWindow, TheKeyBindingsScreenShowsEveryBindingAndItsButtons) {
    orbivore::testing::TemporaryFolder data;
    const std::filesystem::path file = data.path() / "bindings.png";
    const std::filesystem::path script = data.path() / "open.txt";
    std::ofstream(script) << "@20 click BindingsButton\n";
    // The software renderer: Mesa's GL driver leaves allocations the leak checker cannot name.
    const std::vector<std::string> arguments = {
        "orbivore", "--scene",       "MainMenu",     "--frames",    "60",
        "--input",  script.string(), "--screenshot", file.string(), "--window",
        "800x600",  "--renderer",    "software",     "--data-dir",  data.path().string()};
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
    ASSERT_EQ(shot.width(), 800);
    EXPECT_GT(shot.count(230, 84, 570, 124, bright), 1500) << "the screen's title";
    // Four key buttons down the right of the box, each with its key's name on it.
    for (int row = 0; row < 4; ++row) {
        const int top = 186 + 58 * row;
        SCOPED_TRACE(row);
        EXPECT_GT(shot.count(392, top + 2, 648, top + 44, keyBlue), 6000);
        EXPECT_GT(shot.count(392, top + 2, 648, top + 44, bright), 150);
    }
    EXPECT_GT(shot.count(414, 450, 646, 498, buttonBlue), 8000) << "SAVE, above the bottom edge";
}

}  // namespace
}  // namespace orbivore
