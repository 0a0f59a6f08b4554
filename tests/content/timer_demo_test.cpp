// The demo: the runner's autoplayer plays a whole Timer round in the real content.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"
#include "support/game_run.h"
#include "support/temporary_folder.h"

namespace orbivore {
namespace {

using Json = nlohmann::json;

using Demo = orbivore::testing::GameRun;

Demo playTimerRound(const std::filesystem::path& dataFolder, const std::string& seed,
                    const std::string& frames = "4500") {
    return orbivore::testing::runGame({"orbivore", "--headless", "--scene", "timer2", "--autoplay", "--seed",
                                       seed, "--frames", frames, "--summary", "--data-dir",
                                       dataFolder.string()});
}

using orbivore::testing::scoreOn;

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
    EXPECT_EQ(summary["prefs"]["money"], score / 10) << "a coin for every ten points of the round";

    const Demo again = playTimerRound(second.path(), "7");
    EXPECT_EQ(again.out, demo.out) << "the same seed and input give the same run";
}

// Leaves a record in the data folder's store, as an earlier run would have.
void storeRecord(const std::filesystem::path& dataFolder, int record) {
    engine::MemoryLog log;
    auto store = engine::SqlitePreferenceStore::open(dataFolder / "prefs.db", log);
    store->setInt("VetraScore", record);
    store->save();
}

struct StoredRecord {
    const char* name;
    int aboveTheScore;  // the stored record less the round's score
    bool beaten;
};

// The record rule across runs, with records the test sets around the score of the same
// round: only a strictly higher score replaces the stored record and is shown with "!".
TEST(TimerDemo, ARoundStartsFromTheStoredRecordAndReplacesItOnlyWithAHigherScore) {
    const std::string frames = "1200";  // 3 s of countdown and 17 s of play are enough to score
    orbivore::testing::TemporaryFolder fresh;
    const Json first = Json::parse(playTimerRound(fresh.path(), "7", frames).out);
    const int score = scoreOn(first["labels"]["Letters"]);
    ASSERT_GT(score, 1);

    const StoredRecord cases[] = {{"a record above the score", 1, false},
                                  {"a record equal to the score", 0, false},
                                  {"a record below the score", -1, true}};
    for (const StoredRecord& c : cases) {
        SCOPED_TRACE(c.name);
        orbivore::testing::TemporaryFolder data;
        const int record = score + c.aboveTheScore;
        storeRecord(data.path(), record);
        const Demo demo = playTimerRound(data.path(), "7", frames);
        ASSERT_EQ(demo.exitCode, 0) << demo.err;
        const Json summary = Json::parse(demo.out);
        ASSERT_EQ(scoreOn(summary["labels"]["Letters"]), score)
            << "the stored record changes nothing of the play";
        EXPECT_EQ(summary["prefs"]["VetraScore"], c.beaten ? score : record);
        EXPECT_EQ(summary["labels"]["VetraScore"],
                  c.beaten ? std::to_string(score) + "!" : std::to_string(record));
    }
}

}  // namespace
}  // namespace orbivore
