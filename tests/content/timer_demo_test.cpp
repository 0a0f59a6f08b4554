// The demo: the runner's autoplayer plays a whole Timer round in the real content.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;

struct Demo {
    int exitCode = 0;
    std::string out;
    std::string err;
};

Demo playTimerRound(const std::filesystem::path& dataFolder, const std::string& seed) {
    const std::vector<std::string> arguments = {
        "orbivore", "--headless", "--scene", "timer2",    "--autoplay", "--seed",
        seed,       "--frames",   "4500",    "--summary", "--data-dir", dataFolder.string()};
    app::RunEnvironment environment;
    environment.logEcho = engine::FileLog::Echo::Silent;
    std::ostringstream out, err;
    Demo demo;
    demo.exitCode = app::run(arguments, environment, out, err);
    demo.out = out.str();
    demo.err = err.str();
    return demo;
}

int scoreOn(const std::string& label) {
    const std::string prefix = "SCORE: ";
    return label.rfind(prefix, 0) == 0 ? std::stoi(label.substr(prefix.size())) : -1;
}

TEST(TimerDemo, AnAutoplayedRoundEndsOnTimeWithItsScoreStoredAndIsTheSameEveryTime) {
    orbivore::testing::TemporaryFolder first, second;
    const Demo demo = playTimerRound(first.path(), "7");
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    const Json summary = Json::parse(demo.out);

    EXPECT_EQ(summary["scene"], "timer2");
    EXPECT_NE(std::find(summary["signals"].begin(), summary["signals"].end(), "timesup"),
              summary["signals"].end());
    EXPECT_EQ(summary["objects"].value("TripleMenu", 0), 1) << "the end-of-round menu is showing";
    const int score = scoreOn(summary["labels"]["Letters"]);
    EXPECT_GT(score, 0);
    EXPECT_EQ(summary["prefs"]["VetraScore"], score);
    EXPECT_EQ(summary["labels"]["VetraScore"], std::to_string(score) + "!");

    const Demo again = playTimerRound(second.path(), "7");
    EXPECT_EQ(again.out, demo.out) << "the same seed and input give the same run";
}

TEST(TimerDemo, ASecondRoundStartsFromTheStoredRecordAndALowerScoreLeavesIt) {
    orbivore::testing::TemporaryFolder data;
    const Json best = Json::parse(playTimerRound(data.path(), "7").out);
    const int record = best["prefs"]["VetraScore"];
    ASSERT_GT(record, 0);

    const Json next = Json::parse(playTimerRound(data.path(), "3").out);
    const int score = scoreOn(next["labels"]["Letters"]);
    ASSERT_LT(score, record) << "this seed is expected to score lower; pick another if the scene changed";
    EXPECT_EQ(next["labels"]["VetraScore"], std::to_string(record));
    EXPECT_EQ(next["prefs"]["VetraScore"], record);
}

}  // namespace
}  // namespace orbivore
