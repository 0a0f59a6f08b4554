// The rules every eater shares: size limits, growth, score text, the record update, showing
// and erasing a record.

#include "arena/eater_rules.h"

#include <gtest/gtest.h>

#include "engine/host/file_log.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using namespace eater_rules;
using testing::TestEngine;

// The limits are 1.3 and 10, both allowed: (0.5, 4, 12) becomes (1.3, 4, 10). Proportions are not
// kept, since the middle axis stays as it is.
TEST(EaterRules, EachScaleAxisIsClampedOnItsOwn) {
    EXPECT_EQ(clampScale({0.5f, 4, 12}), Vec3(1.3f, 4, 10));
    EXPECT_EQ(clampScale({1.3f, 10, 1.29f}), Vec3(1.3f, 10, 1.3f));
}

struct SizeCase {
    float uniformScale;
    bool warning;
    bool losing;
};

TEST(EaterRules, SizeThresholdsAreOnTheLengthOfTheScaleVector) {
    // s * sqrt(3): 2.88 -> 4.99, 2.89 -> 5.006, 4.04 -> 6.998, 4.05 -> 7.015.
    const SizeCase cases[] = {
        {1.3f, false, false}, {2.88f, false, false}, {2.89f, true, false},
        {3.0f, true, false},  {4.04f, true, false},  {4.05f, true, true},
    };
    for (const SizeCase& c : cases) {
        const Vec3 scale(c.uniformScale);
        EXPECT_EQ(isWarningSize(scale), c.warning) << "scale " << c.uniformScale;
        EXPECT_EQ(isLosingSize(scale), c.losing) << "scale " << c.uniformScale;
    }
    // With one axis alone the length is exactly 5 or 7, with no rounding in between, so these two
    // lines pin down that a limit counts as reached.
    EXPECT_TRUE(isWarningSize({5, 0, 0})) << "exactly 5 already warns";
    EXPECT_TRUE(isLosingSize({0, 7, 0})) << "exactly 7 already loses";
}

// 9.5 + 1 = 10.5 lies above the limit of 10 and stays, so whoever grows an orb must call
// `clampScale` afterwards.
TEST(EaterRules, GrowingAddsToEveryAxisAndLeavesTheClampForLater) {
    TestEngine t;
    SceneObject& orb = t.object("Orb");
    orb.transform().setLocalScale({9.5f, 2, 3});
    growBy(orb.transform(), 1);
    EXPECT_EQ(orb.transform().localScale(), Vec3(10.5f, 3, 4));
}

TEST(EaterRules, ScoreTextIsThePrefixAndTheDecimalScore) {
    EXPECT_EQ(scoreText(0), "SCORE: 0");
    EXPECT_EQ(scoreText(1250), "SCORE: 1250");
}

class RecordUpdate : public ::testing::Test {
protected:
    // 80 is neither stored nor expected as a record, so a label that still reads 80 shows that
    // nothing wrote to it.
    RecordUpdate() {
        label = &t.add<TextLabel>(t.object("Record"), [](TextLabel& l) { l.text = "80"; });
        marker = t.object("Marker", "Untagged", false).ref();
    }
    bool update(std::int32_t score, std::string_view leaderboard = "Board") {
        return updateRecord(t.engine().services(), {"Key", leaderboard}, score,
                            ComponentRef<TextLabel>(label->objectRef(), label), {marker});
    }
    TestEngine t;
    TextLabel* label = nullptr;
    ObjectRef marker;
};

TEST_F(RecordUpdate, AMissingRecordCountsAsZero) {
    // 0 isn't greater than the 0 a missing key stands for. Reading back with a default of -1 then
    // tells a stored value from none.
    EXPECT_FALSE(update(0));
    EXPECT_TRUE(update(10));
    EXPECT_EQ(t.prefs().getInt("Key", -1), 10);
    EXPECT_EQ(label->text, "10!");
    EXPECT_TRUE(marker.isActive());
    EXPECT_EQ(t.gameServices().bestScores().at("Board"), 10);
}

TEST_F(RecordUpdate, OnlyAStrictlyGreaterScoreIsANewRecord) {
    t.prefs().setInt("Key", 160);
    EXPECT_FALSE(update(160));
    EXPECT_FALSE(update(150));
    EXPECT_EQ(label->text, "80") << "untouched when the record holds";
    EXPECT_FALSE(marker.isActive());
    EXPECT_TRUE(t.gameServices().bestScores().empty());
    EXPECT_TRUE(update(170));
    EXPECT_EQ(label->text, "170!");
}

TEST_F(RecordUpdate, AnEmptyLeaderboardStoresWithoutSubmitting) {
    EXPECT_TRUE(update(30, ""));
    EXPECT_EQ(t.prefs().getInt("Key", 0), 30);
    EXPECT_TRUE(t.gameServices().bestScores().empty());
}

// A copy of the game on a data folder's store file, with a record label.
struct CopyOfTheGame {
    // Each copy opens the file through a store of its own, as two running games would, so what one
    // has read can be out of date once the other writes.
    explicit CopyOfTheGame(const std::filesystem::path& storeFile) {
        engine::Backends backends;
        backends.prefs = engine::SqlitePreferenceStore::open(storeFile, storeLog);
        engine::EngineConfig config;
        config.logToStderr = false;
        engine = std::make_unique<engine::Engine>(config, std::move(backends));
        engine->setLibrary(std::make_unique<engine::CodeSceneLibrary>());
        SceneObject& o = engine->world().createObject("Record", "Untagged", nullptr, true);
        label = ComponentRef<TextLabel>(o.ref(), &engine->world().addComponent<TextLabel>(o));
    }
    bool reach(std::int32_t score) {
        return updateRecord(engine->services(), {"VetraScore", "TimerHighScore"}, score, label, {});
    }
    // Declared before `engine` and so destroyed after it: the log outlives the store that was
    // opened with it.
    engine::MemoryLog storeLog;
    std::unique_ptr<engine::Engine> engine;
    ComponentRef<TextLabel> label;
};

// The second copy opens the file while it holds no record. Were it to compare with that early
// view, it would take 10 for a record and end by writing 420 over 430.
TEST(RecordAcrossCopies, TwoCopiesOfTheGameOnOneDataFolderKeepTheHigherRecordWhicheverWritesLast) {
    const orbivore::testing::TemporaryFolder folder;
    const std::filesystem::path storeFile = folder.path() / "prefs.db";
    CopyOfTheGame first(storeFile);
    CopyOfTheGame second(storeFile);  // opened before the first copy scores
    for (std::int32_t score = 10; score <= 430; score += 10)
        first.reach(score);
    bool secondBeatIt = false;
    for (std::int32_t score = 10; score <= 420; score += 10)
        secondBeatIt = second.reach(score) || secondBeatIt;
    EXPECT_FALSE(secondBeatIt) << "420 is no record once 430 is stored";
    EXPECT_EQ(second.label->text, "") << "no record shown";
    EXPECT_EQ(second.engine->prefs().getInt("VetraScore", 0), 430);
    // A third copy, opened only now, has no earlier reading to fall back on, so it shows what the
    // file itself holds.
    EXPECT_EQ(CopyOfTheGame(storeFile).engine->prefs().getInt("VetraScore", 0), 430) << "in the file";

    EXPECT_TRUE(second.reach(440));
    EXPECT_EQ(second.label->text, "440!");
    // 435 beats the 430 this copy wrote last but not the 440 in the file, so the stored value has
    // to be read anew before comparing.
    EXPECT_FALSE(first.reach(435)) << "the first copy's cache said 430; the file says 440";
    EXPECT_EQ(CopyOfTheGame(storeFile).engine->prefs().getInt("VetraScore", 0), 440);
}

TEST_F(RecordUpdate, AStoredRecordIsShownAndAnErasedOneReadsZero) {
    const ComponentRef<TextLabel> recordLabel(label->objectRef(), label);
    showStoredRecord(t.prefs(), "Key", recordLabel);
    EXPECT_EQ(label->text, "0") << "a missing record shows 0";
    t.prefs().setInt("Key", 240);
    t.prefs().setInt("Other", 90);
    showStoredRecord(t.prefs(), "Key", recordLabel);
    EXPECT_EQ(label->text, "240");

    // The key is removed, not set to 0: `hasKey` turns false, and the label's 0 is the reading of
    // a missing record.
    eraseRecord(t.prefs(), "Key", recordLabel);
    EXPECT_EQ(label->text, "0");
    EXPECT_FALSE(t.prefs().hasKey("Key"));
    EXPECT_EQ(t.prefs().getInt("Other", 0), 90) << "only its own key goes";
    eraseRecord(t.prefs(), "Key", recordLabel);
    EXPECT_EQ(label->text, "0") << "erasing a record never stored still shows 0";
}

// An active object marks a bonus still to be had: taking it hides the object, and the next try
// yields false. With an empty reference the object is found by its tag, and the one found must be
// hidden. The first object is hidden by then, so the lookup meets the stray one.
TEST(EaterRules, TheRewardBonusIsTakenOnceEvenWhenTheSceneTagsAnotherObject) {
    TestEngine t;
    const ObjectRef reference = t.object("plus100Pts", "plus100Pts").ref();
    EXPECT_TRUE(takeRewardBonus(t.world(), reference, t.log(), "TimerEat"));
    EXPECT_FALSE(reference.isActive());
    EXPECT_FALSE(takeRewardBonus(t.world(), reference, t.log(), "TimerEat"));

    const ObjectRef stray = t.object("reward notice", "plus100Pts").ref();
    EXPECT_TRUE(takeRewardBonus(t.world(), {}, t.log(), "TimerEat"));
    EXPECT_FALSE(stray.isActive()) << "else the bonus would come back every frame";
    EXPECT_FALSE(takeRewardBonus(t.world(), {}, t.log(), "TimerEat"));
    EXPECT_TRUE(t.log().contains("set plus100Pts to that object"));
}

// Each call gets an empty reference and has to return without following it. The name passed in
// heads the log line, which tells whose shake is missing.
TEST(EaterRules, MissingLabelsSourcesAndShakesAreSkippedNotFollowed) {
    TestEngine t;
    setLabel({}, "SCORE: 10");
    playTick({});
    shakeForDebrisHit({}, t.log(), "TimerEat");
    EXPECT_TRUE(t.log().contains("TimerEat: cameraShake is not set"));
}

}  // namespace
}  // namespace orbivore
