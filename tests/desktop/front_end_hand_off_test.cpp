// The desktop front end's window opens on the runner's thread while the game, given the
// front end's sound device, quality settings and clipboard, opens on another: under
// ThreadSanitizer (the tsan preset) this is the check that what crosses is handed over.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_front_end.h"
#include "app/runner.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

TEST(ThreadHandOff, TheGameOpensBesideTheDesktopWindowWithItsSoundAndPlaysItsFramesThere) {
    orbivore::testing::TemporaryFolder data;
    const std::vector<std::string> arguments = {
        "orbivore",   "--scene",  "timer2",     "--frames",           "30",       "--window", "640x360",
        "--renderer", "software", "--data-dir", data.path().string(), "--summary"};
    app::RunEnvironment environment;
    environment.openFrontEnd = app::openDesktopFrontEnd;  // linked in, as no module is beside the tests
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    const int exitCode = app::run(arguments, environment, out, err);
    if (err.str().find("running headless") != std::string::npos)
        GTEST_SKIP() << "No display could be had: " << err.str();
    ASSERT_EQ(exitCode, 0) << err.str();
    const nlohmann::json summary = nlohmann::json::parse(out.str());
    EXPECT_EQ(summary["scene"], "timer2");
    EXPECT_EQ(summary["frames"], 30);
}

}  // namespace
}  // namespace orbivore
