// The Relax demo: the runner's autoplayer clears the whole debris field in the real content.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "support/content_engine.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;
using testing::scoreOn;

constexpr int kFrames = 36000;  // ten minutes at 60 frames a second

// One Relax round of the demo in a data folder of its own.
testing::GameRun playRelaxRound(const std::filesystem::path& dataFolder) {
    return testing::runGame({"orbivore", "--headless", "--scene", "relax", "--autoplay", "--seed", "7",
                             "--frames", std::to_string(kFrames), "--summary", "--data-dir",
                             dataFolder.string()});
}

TEST(RelaxDemo, AnAutoplayedRoundClearsTheFieldStoresItsScoreAndIsTheSameEveryTime) {
    orbivore::testing::TemporaryFolder first, second;
    const testing::GameRun demo = playRelaxRound(first.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    const Json summary = Json::parse(demo.out);

    EXPECT_EQ(summary["scene"], "relax");
    EXPECT_EQ(summary["objects"].value("Debris(Clone)", 0), 0) << "the field is cleared";
    EXPECT_EQ(summary["labels"].value("fiveHdrdpts", ""), "FIELD CLEARED! +500");
    EXPECT_EQ(summary["signals"], Json::array({"Finish", "timesup"})) << "over, and not lost";
    EXPECT_EQ(summary["objects"].value("TripleMenu", 0), 1) << "the end-of-round menu is showing";
    const int score = scoreOn(summary["labels"]["Letters"]);
    EXPECT_GE(score, 500);
    EXPECT_EQ(summary["prefs"]["BestScore"], score);
    EXPECT_EQ(summary["labels"]["BestScore"], std::to_string(score) + "!");
    EXPECT_EQ(summary["prefs"]["money"], score / 10) << "a coin for every ten points of the round";
    EXPECT_EQ(summary["warnings"], Json::array());

    const testing::GameRun again = playRelaxRound(second.path());
    EXPECT_EQ(again.out, demo.out) << "the same seed and input give the same run";
}

// The same round in process, frame by frame: the score only ever rises by 10 for food,
// falls to 0 at a score trap, and rises by 500 exactly once, when the field is cleared.
TEST(RelaxDemo, TheClearedFieldsBonusComesOnceAndTheRecordReachesTheLeaderboard) {
    orbivore::testing::ContentEngine game(7);
    ASSERT_EQ(game.error(), "");
    ASSERT_TRUE(game.engine().start("relax"));
    app::Autoplayer player;
    int bonuses = 0;
    int best = 0;
    int score = 0;
    int frame = 0;
    for (; frame < kFrames && !game.world().exists("timesup"); ++frame) {
        engine::InputFrame input;
        if (const std::optional<Vec2> pointer = player.pointer(game.world(), game.engine().rendering()))
            input.pointer = *pointer;
        game.engine().runFrame(1.0f / 60, input);
        const int now = scoreOn(game.label("Letters"));
        if (now == score + 500) {
            ++bonuses;
            EXPECT_EQ(game.world().count("Debris"), 0u) << "frame " << frame;
        } else {
            ASSERT_TRUE(now == score || now == score + 10 || now == 0) << score << " to " << now;
        }
        score = now;
        best = std::max(best, score);
    }
    ASSERT_TRUE(game.world().exists("timesup")) << "not over after " << frame << " frames";
    EXPECT_FALSE(game.world().exists("freezeGame"));
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(game.prefs().getInt("BestScore", 0), best);
    EXPECT_EQ(game.gameServices().bestScores().at("RelaxHighScore"), best);
    EXPECT_GT(frame, 60 * 60 * 2) << "a good player takes two minutes or more";
    EXPECT_LT(frame, 60 * 60 * 4);
}

}  // namespace
}  // namespace orbivore
