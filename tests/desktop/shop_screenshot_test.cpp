// The skin shop in a real window at 800x600, reached from the main menu: the orbs are drawn
// by the orb shader on the carousel's row in their own colours, and the balance, the price
// and the buy button show around them. Pixel checks, not golden images.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

bool fiery(Rgb c) {  // EMBER: red and yellow, hardly any blue
    return c.r > 200 && c.g > 60 && c.b < 110;
}
bool icy(Rgb c) {  // GLACIER: cyan
    return c.b > 180 && c.g > 160 && c.r < 170;
}
bool buyGreen(Rgb c) {  // the buy button, #2f9e5b
    return c.g > 130 && c.r < 80 && c.b > 60 && c.b < 120;
}
bool coinGold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 100;
}

TEST(ShopInAWindow, ShowsTheCurrentOrbOnTheMarkerInItsOwnLookWithItsPriceAndTheBalance) {
    orbivore::testing::TemporaryFolder data;
    const std::filesystem::path file = data.path() / "shop.png";
    const std::filesystem::path script = data.path() / "to-ember.txt";
    std::ofstream(script) << "@20 click SkinsButton\n@40 axis Horizontal 1\n@41 axis Horizontal 0\n";
    const std::vector<std::string> arguments = {
        "orbivore",      "--frames",  "150",        "--screenshot",      file.string(),
        "--window",      "800x600",   "--renderer", "software",          "--input",
        script.string(), "--summary", "--data-dir", data.path().string()};
    app::RunEnvironment environment;
    environment.openFrontEnd = app::openDesktopFrontEnd;  // linked in, as no module is beside the tests
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    const int exitCode = app::run(arguments, environment, out, err);
    if (exitCode != 0 && err.str().find("needs a display") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << err.str();
    ASSERT_EQ(exitCode, 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["labels"]["CharacterName"], "EMBER");

    testing::ScreenshotFile shot(file);
    ASSERT_TRUE(shot.loaded()) << IMG_GetError();
    ASSERT_EQ(shot.height(), 600);
    // The carousel's row is 56% of the way up: y 264 from the top. EMBER, current, on the
    // marker in the middle; GLACIER, the first skin, one spacing (300 pixels) to its left.
    EXPECT_GT(shot.count(330, 194, 470, 334, fiery), 9000);
    EXPECT_EQ(shot.count(330, 194, 470, 334, icy), 0);
    EXPECT_GT(shot.count(60, 224, 140, 304, icy), 1500);
    // The price and the buy button under it, the starting coins' balance at the top right.
    EXPECT_GT(shot.count(420, 452, 610, 500, buyGreen), 6000);
    EXPECT_GT(shot.count(586, 16, 636, 68, coinGold), 300);
}

}  // namespace
}  // namespace orbivore
