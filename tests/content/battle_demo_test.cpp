// The Battle demo: the runner's autoplayer flies the whole battle in the real content, from
// the first level through the red field to the ending.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;

// A seed with which the autoplayer wins; five minutes of play are room enough for it.
constexpr const char* kWinningSeed = "4";
constexpr const char* kFrames = "18000";

struct BattleRun {
    orbivore::testing::GameRun game;
    std::string achievements;  // what --achievements lists from the run's data folder
};

BattleRun playBattle(const char* seed) {
    orbivore::testing::TemporaryFolder data;
    BattleRun run{orbivore::testing::runGame({"orbivore", "--headless", "--scene", "Level1", "--autoplay",
                                              "--seed", seed, "--frames", kFrames, "--summary", "--data-dir",
                                              data.path().string()}),
                  {}};
    run.achievements =
        orbivore::testing::runGame({"orbivore", "--achievements", "--data-dir", data.path().string()}).out;
    return run;
}

TEST(BattleDemo, TheAutoplayerFliesThroughEveryLevelToTheEndingTheSameWayEveryTime) {
    const BattleRun run = playBattle(kWinningSeed);
    ASSERT_EQ(run.game.exitCode, 0);
    const Json summary = Json::parse(run.game.out);
    EXPECT_EQ(summary["sceneLoads"],
              Json::array({"Level1", "level2", "level3", "level4", "level5", "finalscene"}));
    EXPECT_EQ(summary["scene"], "finalscene");
    EXPECT_EQ(summary["warnings"], Json::array());
    EXPECT_NE(run.achievements.find("BattleSuperPilot"), std::string::npos) << "the mothership unlocks it";

    const BattleRun again = playBattle(kWinningSeed);
    EXPECT_EQ(again.game.out, run.game.out) << "the same seed and input give the same run";
}

}  // namespace
}  // namespace orbivore
