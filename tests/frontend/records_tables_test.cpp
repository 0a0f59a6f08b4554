// The records screen's tables: the best scores of a leaderboard and the unlocked
// achievements, as earlier play left them, in memory or in the store file.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "frontend/achievement_list.h"
#include "frontend/leaderboard_table.h"
#include "platform/widgets.h"
#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore {
namespace {

using engine::WallTime;
using testing::RecordingLog;

// Noon, UTC, on a day of December 2026: the same calendar date in every time zone from
// UTC-11 to UTC+11.
WallTime december(int day) {
    using namespace std::chrono;
    // A sys_days value is midnight UTC, so twelve hours are added to get as far as possible from a
    // change of date.
    return sys_days{year{2026} / December / day} + hours{12};
}

// Runs the work inside the call itself, so whatever the game services hand over is finished when
// their method returns and the tests need not wait.
void runAtOnce(std::function<void()> work) {
    work();
}

// Each TEST_P below runs once for each of these, with the same expected text, so both ways of
// keeping records must behave alike.
enum class Keeping { InMemory, InTheStoreFile };

// A test has two stages. Earlier play submits through earlierPlay(), then openScreen builds an
// engine that has those records, either by taking over the same services object or by reopening
// the file. After openScreen earlier_ is empty, so earlierPlay() must not be used again.
class RecordsScreenTest : public ::testing::TestWithParam<Keeping> {
protected:
    void SetUp() override {
        if (GetParam() == Keeping::InTheStoreFile) {
            makeTheStoreFile();
            earlier_ =
                engine::OfflineGameServices::openStored(file(), earlierLog_, runAtOnce, {}, wallClock());
        } else {
            earlier_ = std::make_unique<engine::OfflineGameServices>(
                earlierLog_, runAtOnce, std::map<std::string, std::string>{}, wallClock());
        }
    }

    // Where earlier play submits and unlocks: a session before the screen's when the
    // records are stored, else earlier in the same session.
    GameServices& earlierPlay() { return *earlier_; }

    // Opens the screen, a label and the component that fills it, and runs its start step.
    template <class Table>
    const TextLabel& openScreen(const std::function<void(Table&)>& configure = {}) {
        // testSetup points these at the log and the store it makes for the engine. The log is kept
        // in log_ so that a test can read it after the screen has run.
        RecordingLog* log = nullptr;
        engine::MemoryPreferenceStore* prefs = nullptr;
        testing::TestSetup setup = testing::testSetup(1, log, prefs);
        log_ = log;
        if (GetParam() == Keeping::InTheStoreFile) {
            // The earlier session is closed before the file is opened again, so the screen can
            // only show what was really written to the file.
            earlier_.reset();
            setup.backends.gameServices =
                engine::OfflineGameServices::openStored(file(), *log, runAtOnce, {}, wallClock());
        } else {
            setup.backends.gameServices = std::move(earlier_);
        }
        // The game services must be exchanged before this line, because the backends are moved
        // into the engine here.
        engine_ = std::make_unique<engine::Engine>(setup.config, std::move(setup.backends));
        // The library stays empty: the objects are created straight in the engine's world, and no
        // scene is loaded.
        engine_->setLibrary(std::make_unique<engine::CodeSceneLibrary>());
        engine::World& world = engine_->world();
        SceneObject& labelObject = world.createObject("TimerLeaderboard");
        TextLabel& label = world.addComponent<TextLabel>(labelObject);
        // The label exists before the table that writes to it. The test's own settings come last,
        // so they can override what is set here.
        world.addComponent<Table>(world.createObject("Records"), [&](Table& table) {
            table.label = ComponentRef<TextLabel>(labelObject.ref(), &label);
            if (configure) configure(table);
        });
        // One frame is enough, as the start step fills the label. The returned reference stays
        // good while engine_ keeps the world.
        engine_->runFrame(1.0f / 60);
        return label;
    }

    RecordingLog& log() { return *log_; }

    // The time the game services see. A test changes it before a submit or an unlock to give that
    // entry its date; left alone, entries fall on December 24.
    WallTime now = december(24);

private:
    std::filesystem::path file() const { return folder_.path() / "prefs.db"; }
    // Captures the fixture and not the value, so a later change of now reaches services that are
    // already open. The services must therefore not outlive the fixture.
    engine::OfflineGameServices::WallClock wallClock() {
        return [this] { return now; };
    }
    // The game services keep their tables in the file the preference store makes.
    void makeTheStoreFile() { engine::SqlitePreferenceStore::open(file(), earlierLog_); }

    // C++ destroys members in reverse order, so the engine and the earlier services go before the
    // log and the folder they were given.
    orbivore::testing::TemporaryFolder folder_;
    RecordingLog earlierLog_;
    std::unique_ptr<engine::OfflineGameServices> earlier_;
    std::unique_ptr<engine::Engine> engine_;
    RecordingLog* log_ = nullptr;
};

TEST_P(RecordsScreenTest, TheTableShowsTheBestScoresOfItsLeaderboardWithTheirDates) {
    const std::pair<std::int64_t, int> scoresAndDays[] = {
        {120, 20}, {430, 25}, {90, 21}, {430, 24}, {60, 22}};
    // The table has 4 rows for 5 scores, so 60 drops out. Of the two scores of 430 the one from
    // day 24 comes first, although it was submitted after the one from day 25, so ties go by date
    // and not by order of arrival. The Relax scores are ten times as high, so one that strayed
    // into the table would lead it.
    for (const auto& [score, day] : scoresAndDays) {
        now = december(day);
        earlierPlay().submitScore("TimerHighScore", score);
        earlierPlay().submitScore("RelaxHighScore", score * 10);
    }
    const TextLabel& label = openScreen<LeaderboardTable>([](LeaderboardTable& table) {
        table.leaderboard = "TimerHighScore";
        table.rows = 4;
    });
    EXPECT_EQ(label.text,
              "1.  430   2026-12-24\n"
              "2.  430   2026-12-25\n"
              "3.  120   2026-12-20\n"
              "4.   90   2026-12-21");
}

TEST_P(RecordsScreenTest, ATableOfALeaderboardWithoutScoresSaysSo) {
    // A score goes to the other leaderboard, so an empty table also proves that the rows are
    // filtered by name.
    earlierPlay().submitScore("TimerHighScore", 430);
    const TextLabel& label =
        openScreen<LeaderboardTable>([](LeaderboardTable& table) { table.leaderboard = "RelaxHighScore"; });
    EXPECT_EQ(label.text, "No scores yet");
}

// The unlocks are made out of date order, day 25 before day 24, so the list must sort them itself.
// "SecretPilot" has no title to show and appears under its own identifier.
TEST_P(RecordsScreenTest, TheListShowsTheUnlockedAchievementsByTitleTheEarliestFirst) {
    now = december(25);
    earlierPlay().unlockAchievement("BattleSuperPilot");
    now = december(24);
    earlierPlay().unlockAchievement("TimerGoodPilot");
    now = december(26);
    earlierPlay().unlockAchievement("SecretPilot");
    // A second unlock, on day 26, must not move the entry: the expected text keeps it at day 24
    // and lists it once.
    earlierPlay().unlockAchievement("TimerGoodPilot");
    const TextLabel& label = openScreen<AchievementList>();
    EXPECT_EQ(label.text,
              "Good pilot (Timer: 250 points)   2026-12-24\n"
              "Super pilot (Battle: the mothership beaten)   2026-12-25\n"
              "SecretPilot   2026-12-26");
}

TEST_P(RecordsScreenTest, AListWithNothingUnlockedSaysSo) {
    earlierPlay().submitScore("TimerHighScore", 430);
    EXPECT_EQ(openScreen<AchievementList>().text, "None unlocked yet");
}

TEST_P(RecordsScreenTest, ATableGivenNoRowsSaysWhatToDoAndShowsTen) {
    for (int score = 1; score <= 12; ++score)
        earlierPlay().submitScore("TimerHighScore", score);
    const TextLabel& label = openScreen<LeaderboardTable>([](LeaderboardTable& table) {
        table.leaderboard = "TimerHighScore";
        table.rows = 0;
    });
    // Ten lines are joined by nine line breaks, with none at the end. Of the scores 12 to 1 the
    // table keeps 12 to 3.
    EXPECT_EQ(std::count(label.text.begin(), label.text.end(), '\n'), 9);
    EXPECT_EQ(label.text.substr(0, label.text.find('\n')), "1.   12   2026-12-24");
    // The score is aligned to the right, so it ends in the same column after "10." as after "1.".
    EXPECT_EQ(label.text.substr(label.text.rfind('\n') + 1), "10.   3   2026-12-24");
    EXPECT_TRUE(log().contains("LeaderboardTable on \"Records\" was given rows 0; give 1 or more"));
}

INSTANTIATE_TEST_SUITE_P(Backends, RecordsScreenTest,
                         ::testing::Values(Keeping::InMemory, Keeping::InTheStoreFile),
                         [](const ::testing::TestParamInfo<Keeping>& param) {
                             // The result becomes part of the test's name, for which GoogleTest
                             // allows only letters, digits and underscores.
                             return param.param == Keeping::InMemory ? "InMemory" : "InTheStoreFile";
                         });

// The records screen's three labels, each with the component that fills it, as the
// "settings" scene file carries them.
constexpr const char* kRecordsScene = R"({"objects": [
  {"name": "TimerLeaderboard", "components": [
    {"type": "TextLabel", "align": "left"},
    {"type": "LeaderboardTable", "leaderboard": "TimerHighScore", "rows": 10, "label": "TimerLeaderboard"}]},
  {"name": "RelaxLeaderboard", "components": [
    {"type": "TextLabel", "align": "left"},
    {"type": "LeaderboardTable", "leaderboard": "RelaxHighScore", "label": "RelaxLeaderboard"}]},
  {"name": "AchievementsList", "components": [
    {"type": "TextLabel", "align": "left"},
    {"type": "AchievementList", "label": "AchievementsList"}]}
]})";

TEST(RecordsScreen, ASceneFileWiresTheTablesToTheirLabelsByName) {
    orbivore::testing::TemporaryFolder content;
    std::filesystem::create_directories(content.path() / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the library reads them.
    std::ofstream(content.path() / "scenes" / "build.json") << R"(["settings"])";
    std::ofstream(content.path() / "scenes" / "settings.json") << kRecordsScene;
    // Ignores the folder it is given and reads the scenes from the temporary one. It holds that
    // folder by reference, so content must live as long as the opener is used.
    const app::LibraryOpener theScreenAlone = [&](const std::filesystem::path&,
                                                  engine::SceneFiles::Context context) {
        return app::openSceneFiles(content.path(), context);
    };
    RecordingLog* log = nullptr;
    engine::MemoryPreferenceStore* prefs = nullptr;
    testing::TestSetup setup = testing::testSetup(1, log, prefs);
    auto game = app::openGame(setup.config, std::move(setup.backends), ORBIVORE_CONTENT_DIR, theScreenAlone);
    ASSERT_TRUE(game.ok()) << game.error();
    engine::Engine& engine = *game.value().engine;
    // Submitted before the scene starts, because the tables read the records in their start step.
    engine.gameServices().submitScore("TimerHighScore", 430);
    engine.gameServices().unlockAchievement("TimerGreatPilot");

    ASSERT_TRUE(engine.start("settings"));
    engine.runFrame(1.0f / 60);
    const auto text = [&](std::string_view name) {
        return engine.world().findByName(name)->component<TextLabel>()->text;
    };
    // Only the rank, the score and the gap are compared. The date after them comes from a clock
    // that this test does not fix.
    EXPECT_EQ(text("TimerLeaderboard").substr(0, 9), "1.  430  ");
    EXPECT_EQ(text("RelaxLeaderboard"), "No scores yet");
    EXPECT_EQ(text("AchievementsList").substr(0, 34), "Great pilot (Timer: 400 points)   ");
    // No message at all means that every type, property and label name in the scene was
    // understood, and that a table may leave out rows, as the Relax one does.
    EXPECT_EQ(log->count(LogLevel::Warning) + log->count(LogLevel::Error), 0);
}

// Neither component is configured, so both labels are unset. The first frame must then log which
// component on which object lacks one, and carry on.
TEST(RecordsScreen, ATableOrListWithoutALabelSaysWhatToDo) {
    testing::TestEngine t;
    t.add<LeaderboardTable>(t.object("Records"));
    t.add<AchievementList>(t.object("Medals"));
    t.frame();
    EXPECT_TRUE(
        t.log().contains("LeaderboardTable on \"Records\" has no label to write to; set its label to an "
                         "object with a TextLabel."));
    EXPECT_TRUE(t.log().contains("AchievementList on \"Medals\" has no label to write to"));
}

}  // namespace
}  // namespace orbivore
