// The game services kept on this machine: in memory, and in the preference store's file,
// where scores and achievements survive restarts and a file that cannot be written costs
// one line in the log and nothing else.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/offline_game_services.h"
#include "engine/store/sqlite_preference_store.h"
#include "engine/store/store_test_files.h"
#include "support/temporary_folder.h"
#include "support/test_engine.h"

namespace orbivore::engine {
namespace {

using orbivore::testing::folderContents;
using orbivore::testing::OtherConnection;
using orbivore::testing::RecordingLog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Noon, UTC, on a day of December 2026 (a day for every scenario below).
WallTime december(int day) {
    using namespace std::chrono;
    // sys_days gives midnight UTC, so december(24) is twelve hours into the 24th and does not
    // depend on the machine's time zone.
    return sys_days{year{2026} / December / day} + hours{12};
}

// The two fields of a leaderboard entry that the tests compare, with equality by value so that
// whole lists can be matched at once.
struct Score {
    std::int64_t score;
    WallTime time;
    friend bool operator==(const Score&, const Score&) = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to stay in the namespace of Score. Times are cut to whole seconds: two scores 2 ms apart print
// the same although they compare unequal.
void PrintTo(const Score& score, std::ostream* out) {
    *out << score.score << " at "
         << std::chrono::floor<std::chrono::seconds>(score.time).time_since_epoch().count() << " s";
}

// Keeps the order of the entries, so a comparison with the result checks the ranking as well as
// the values.
std::vector<Score> scoresOf(const std::vector<LeaderboardEntry>& entries) {
    std::vector<Score> scores;
    for (const LeaderboardEntry& entry : entries)
        scores.push_back({entry.score, entry.submitted});
    return scores;
}

// Pairs each achievement with its time of unlocking, in the order the services list them.
std::vector<std::pair<std::string, WallTime>> unlocksOf(const GameServices& services) {
    std::vector<std::pair<std::string, WallTime>> unlocks;
    for (const UnlockedAchievement& unlocked : services.unlockedAchievements())
        unlocks.emplace_back(unlocked.achievement, unlocked.unlocked);
    return unlocks;
}

// Serves as the services' post function: work runs on the calling thread before the call returns,
// so these tests need no engine and no frames.
void runAtOnce(std::function<void()> work) {
    work();
}

enum class Keeping { InMemory, InTheStoreFile };

class GameServicesTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / "prefs.db"; }

    // No store file and no log lines yet: as on a first start.
    void startAfresh() {
        // The store is closed before its file is deleted, and a null prefs makes the next
        // session() open a new one. Game services from an earlier session must already be gone,
        // since they hold a connection of their own to the same file.
        prefs.reset();
        // SQLite keeps its write-ahead log and shared memory in files with these suffixes; a log
        // left behind would belong to a database that is gone. Removing a file that does not exist
        // is no error.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file().string() + suffix);
        log.lines.clear();
    }

    // The services of a new session, on the same file; the store opens it first, as in the game.
    std::unique_ptr<OfflineGameServices> session(
        Keeping keeping = Keeping::InTheStoreFile,
        const GameRecordsOpener& opener = GameRecordsDatabase::open) {
        // Opened only when no store is held, so a second session() in the same test shares it, and
        // a test can put its own store in prefs beforehand to choose how the file is opened.
        if (!prefs) prefs = SqlitePreferenceStore::open(file(), log);
        // Reads the fixture's clock at each call, so changing now in the middle of a session dates
        // whatever is submitted after it.
        OfflineGameServices::WallClock wallClock = [this] { return now; };
        // The opener plays no part here; only the stored services use it.
        if (keeping == Keeping::InMemory)
            return std::make_unique<OfflineGameServices>(log, runAtOnce, identifiers, wallClock);
        return OfflineGameServices::openStored(file(), log, runAtOnce, identifiers, wallClock, opener);
    }

    // Declared first and so destroyed last: prefs closes its file before the folder that holds it
    // goes away.
    orbivore::testing::TemporaryFolder folder;
    RecordingLog log;
    std::unique_ptr<SqlitePreferenceStore> prefs;
    // From the game's names to the content's identifiers. Scores and achievements are submitted
    // and read back under the names on the left.
    std::map<std::string, std::string> identifiers{{"TimerHighScore", "board-1"},
                                                   {"TimerGoodPilot", "badge-1"}};
    WallTime now = december(24);
};

TEST_F(GameServicesTest, ScoresAndUnlocksSurviveARestartWithTheirTimes) {
    {
        auto services = session();
        ASSERT_TRUE(services->persistent());
        services->submitScore("TimerHighScore", 120);
        now = december(25);
        services->submitScore("TimerHighScore", 430);
        services->unlockAchievement("TimerGoodPilot");
        prefs->setInt("VetraScore", 430);  // the store writes beside the game services' connection
    }
    // Closing the store here makes the next line open the file anew, as a restart would, instead
    // of looking at a connection that is already up.
    prefs.reset();
    // A log of its own, so that the check for silence covers this one opening and nothing the
    // session wrote before.
    RecordingLog quiet;
    ASSERT_TRUE(SqlitePreferenceStore::open(file(), quiet)->persistent());
    EXPECT_THAT(quiet.lines, IsEmpty()) << "the store finds its file healthy beside the new tables";

    auto restarted = session();
    // 430 leads because it is higher, though it was submitted second; each score keeps the time
    // the clock showed at its own submission.
    EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)),
                ElementsAre(Score{430, december(25)}, Score{120, december(24)}));
    EXPECT_THAT(unlocksOf(*restarted), ElementsAre(std::pair{std::string("TimerGoodPilot"), december(25)}));
    EXPECT_EQ(prefs->getInt("VetraScore", 0), 430);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(GameServicesTest, UnlockingAgainKeepsTheFirstTimeInTheSessionAndAfterARestart) {
    for (Keeping keeping : {Keeping::InMemory, Keeping::InTheStoreFile}) {
        SCOPED_TRACE(keeping == Keeping::InMemory ? "in memory" : "in the store file");
        startAfresh();
        now = december(20);
        {
            auto services = session(keeping);
            services->unlockAchievement("TimerGoodPilot");
            now = december(21);
            services->unlockAchievement("TimerGoodPilot");
            EXPECT_THAT(unlocksOf(*services),
                        ElementsAre(std::pair{std::string("TimerGoodPilot"), december(20)}));
        }
        // Two unlocks, one line: the repeated one neither moves the time nor logs.
        EXPECT_EQ(log.count(LogLevel::Info), 1);
        EXPECT_TRUE(log.contains("Achievement TimerGoodPilot (badge-1) unlocked"));
        // Services kept in memory have nothing to restart from, so the second half is for the file
        // alone.
        if (keeping == Keeping::InMemory) continue;

        now = december(22);
        auto restarted = session();
        restarted->unlockAchievement("TimerGoodPilot");
        EXPECT_THAT(unlocksOf(*restarted),
                    ElementsAre(std::pair{std::string("TimerGoodPilot"), december(20)}));
        // The log has not been cleared since startAfresh(), so this is still the line of the first
        // session; the restarted one added none.
        EXPECT_EQ(log.count(LogLevel::Info), 1)
            << "an achievement unlocked in an earlier session is not news";
    }
}

// One ranking scenario: what is submitted, how many places are asked for, and the list that must
// come back in exactly this order.
struct RankingCase {
    std::string name;
    std::vector<Score> submitted;  // in the order of submission
    int count;
    std::vector<Score> expected;
};

TEST_F(GameServicesTest, TopScoresRankHighestFirstAndEqualScoresByTheEarlierSubmission) {
    // Several cases submit out of time order on purpose, which a ranking by order of arrival would
    // fail. At the cut, 500 takes the first of two places, and the second goes to the 300 of the
    // 21st although the 300 of the 23rd arrived before it.
    const std::vector<RankingCase> cases{
        {"highest first",
         {{120, december(20)}, {430, december(21)}, {90, december(22)}},
         10,
         {{430, december(21)}, {120, december(20)}, {90, december(22)}}},
        {"equal scores, the earlier first, whatever the order of submission",
         {{300, december(23)}, {300, december(21)}, {300, december(22)}},
         10,
         {{300, december(21)}, {300, december(22)}, {300, december(23)}}},
        {"equal scores at the cut, the earlier one shown",
         {{300, december(23)}, {300, december(21)}, {500, december(22)}},
         2,
         {{500, december(22)}, {300, december(21)}}},
        {"within a second, by the millisecond",
         {{300, december(21) + std::chrono::milliseconds(2)}, {300, december(21)}},
         10,
         {{300, december(21)}, {300, december(21) + std::chrono::milliseconds(2)}}},
        {"only the best count",
         {{10, december(20)}, {30, december(20)}, {20, december(20)}},
         2,
         {{30, december(20)}, {20, december(20)}}},
        {"a count of 0", {{10, december(20)}}, 0, {}},
        {"no scores", {}, 10, {}},
    };
    for (Keeping keeping : {Keeping::InMemory, Keeping::InTheStoreFile}) {
        for (const RankingCase& ranking : cases) {
            SCOPED_TRACE(ranking.name +
                         (keeping == Keeping::InMemory ? ", in memory" : ", in the store file"));
            startAfresh();
            // beginRound() is not called in this test, so each submission stands as an entry of
            // its own; within one round the scores would fold into the best one.
            auto services = session(keeping);
            for (const Score& score : ranking.submitted) {
                now = score.time;
                services->submitScore("TimerHighScore", score.score);
                // Being 1000 higher, these would take the top places at once if the boards were
                // not kept apart.
                services->submitScore("RelaxHighScore", score.score + 1000);  // another board, never mixed in
            }
            EXPECT_EQ(scoresOf(services->topScores("TimerHighScore", ranking.count)), ranking.expected);
            if (keeping == Keeping::InMemory) continue;
            // Ends the first session before the next one reads the file, so the second ranking can
            // come only from what was stored.
            services.reset();
            EXPECT_EQ(scoresOf(session()->topScores("TimerHighScore", ranking.count)), ranking.expected)
                << "the same after a restart";
        }
    }
}

// As a Timer round submits: every time the running score beats the record.
void climb(OfflineGameServices& services, std::initializer_list<std::int64_t> scores) {
    // Starts a new round first, so each call of climb() adds at most one entry to the board,
    // however many scores it submits.
    services.beginRound();
    for (std::int64_t score : scores)
        services.submitScore("TimerHighScore", score);
}

// The climbs 10, 20, 30 and 40, 50 must leave two entries, 30 and 50, in memory and again when
// they are rebuilt from the file.
TEST_F(GameServicesTest, EachRoundIsOneEntryWithItsBestScore) {
    for (Keeping keeping : {Keeping::InMemory, Keeping::InTheStoreFile}) {
        SCOPED_TRACE(keeping == Keeping::InMemory ? "in memory" : "in the store file");
        startAfresh();
        auto services = session(keeping);
        now = december(20);
        climb(*services, {10, 20, 30});
        services->beginRound();  // a stay in a menu: no score, no entry
        now = december(21);
        climb(*services, {40, 50});
        // Rounds are folded for each board separately: this 500 neither replaces the round's 50 on
        // the Timer board nor is hidden by it.
        services->submitScore("RelaxHighScore", 500);  // the same round on another board
        EXPECT_THAT(scoresOf(services->topScores("TimerHighScore", 10)),
                    ElementsAre(Score{50, december(21)}, Score{30, december(20)}));
        EXPECT_THAT(scoresOf(services->topScores("RelaxHighScore", 10)),
                    ElementsAre(Score{500, december(21)}));
        if (keeping == Keeping::InMemory) continue;

        services.reset();
        auto restarted = session();
        EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)),
                    ElementsAre(Score{50, december(21)}, Score{30, december(20)}))
            << "the same after a restart";
        // The climb to 35 lands between the stored 50 and 30. Had the new round taken the number
        // of an earlier one, it would have merged with that round's entry and the board would
        // still show two.
        now = december(22);
        climb(*restarted, {10, 35});
        EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)),
                    ElementsAre(Score{50, december(21)}, Score{35, december(22)}, Score{30, december(20)}))
            << "a round after the restart is a round of its own";
        const Result<StoredRecords> kept = GameRecordsDatabase::readWithoutWriting(file());
        ASSERT_TRUE(kept.ok()) << kept.error();
        // 3 + 2 Timer scores and 1 Relax score before the restart, then 2 more after it. Folding a
        // round into its best score happens when the board is read; the rows themselves stay.
        EXPECT_EQ(kept.value().scores.size(), 8u) << "the file keeps every submission";
    }
}

// Two services with a connection each write to one file in turn. The rounds must come back as 30
// and 40; if both had picked the same round number, the four scores would fold into a single 40.
TEST_F(GameServicesTest, TwoCopiesOfTheGameWritingAtOnceNeverShareARound) {
    auto first = session();
    auto second = session();
    first->beginRound();
    second->beginRound();
    first->submitScore("TimerHighScore", 10);
    second->submitScore("TimerHighScore", 20);
    first->submitScore("TimerHighScore", 30);
    second->submitScore("TimerHighScore", 40);
    // Both sessions are closed before the board is read, so the result comes from the round
    // numbers in the file and not from what either copy remembers.
    first.reset();
    second.reset();
    EXPECT_THAT(scoresOf(session()->topScores("TimerHighScore", 10)),
                ElementsAre(Score{40, now}, Score{30, now}));
}

TEST_F(GameServicesTest, ARoundGoesOnInMemoryWhenItsFileFailsMidway) {
    auto services = session();
    climb(*services, {120});
    {
        OtherConnection other(file());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the next submission cannot be
        // saved and the services go over to memory in the middle of a round.
        other.run("BEGIN IMMEDIATE");
        services->submitScore("TimerHighScore", 430);
        other.run("ROLLBACK");
    }
    ASSERT_FALSE(services->persistent());
    climb(*services, {250});
    // The 430 kept in memory still belongs to the round whose 120 is in the file, so it replaces
    // the 120 instead of standing beside it. The 250 comes from a round begun after the failure
    // and is an entry of its own.
    EXPECT_THAT(scoresOf(services->topScores("TimerHighScore", 10)),
                ElementsAre(Score{430, now}, Score{250, now}));
}

TEST_F(GameServicesTest, AStoreFileFromBeforeRoundsKeepsEveryScoreEachStandingAlone) {
    // The store creates the file first, as in the game, and the older tables are then added to it.
    prefs = SqlitePreferenceStore::open(file(), log);
    {
        OtherConnection older(file());  // the tables as the game wrote them before it kept rounds
        // This game_scores has no column for the round. The times are milliseconds since 1970:
        // 1798027200000 equals december(23), and the other rows follow one second apart.
        older.run(
            "CREATE TABLE game_scores(entry INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL, "
            "score INTEGER NOT NULL, submitted_ms INTEGER NOT NULL);"
            "CREATE TABLE game_achievements(achievement TEXT PRIMARY KEY NOT NULL, unlocked_ms INTEGER NOT "
            "NULL) "
            "WITHOUT ROWID;"
            "INSERT INTO game_scores(leaderboard, score, submitted_ms) VALUES"
            "('TimerHighScore', 410, 1798027200000), ('TimerHighScore', 420, 1798027201000),"
            "('TimerHighScore', 430, 1798027202000), ('RelaxHighScore', 500, 1798027203000)");
    }
    // Closes the store before the folder is recorded, so the comparison below sees only what the
    // read itself does.
    prefs.reset();
    const auto before = folderContents(folder.path());
    const Result<StoredRecords> read = GameRecordsDatabase::readWithoutWriting(file());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().scores.size(), 4u);
    // A row without a round reads as an empty optional, not as round 0, which would tie the old
    // scores together.
    EXPECT_FALSE(read.value().scores.front().round);
    EXPECT_TRUE(folderContents(folder.path()) == before) << "reading the old file changes nothing in it";

    {
        auto services = session();
        ASSERT_TRUE(services->persistent());
        // Three Timer rows give three entries: scores without a round are never folded, even when
        // they lie a second apart.
        EXPECT_EQ(scoresOf(services->topScores("TimerHighScore", 10)).size(), 3u)
            << "which of them were one round is not known";
        climb(*services, {440, 450});
    }
    const Result<StoredRecords> reopened = GameRecordsDatabase::readWithoutWriting(file());
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    using Row = std::pair<std::int64_t, std::optional<std::int64_t>>;  // a score and its round
    std::vector<Row> rows;
    for (const StoredScore& score : reopened.value().scores)
        rows.emplace_back(score.score, score.round);
    // Rows come in the order they were entered. The four old ones stay without a round, and the
    // first round begun on this file gets number 1, shared by both of its scores.
    EXPECT_THAT(rows, ElementsAre(Row{410, std::nullopt}, Row{420, std::nullopt}, Row{430, std::nullopt},
                                  Row{500, std::nullopt}, Row{440, 1}, Row{450, 1}));
    auto restarted = session();
    // The three old scores and one entry for the new round, whose 440 is folded into 450.
    EXPECT_EQ(scoresOf(restarted->topScores("TimerHighScore", 10)).size(), 4u);
    EXPECT_EQ(restarted->topScores("TimerHighScore", 1).front().score, 450);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(GameServicesTest, NamesAreStoredAsTheyAreWhateverQuotesTheyHold) {
    // Pasted into a statement as text, this name would close the string and go on to drop the
    // table. It has to reach SQLite as a plain value and come back unchanged, and the score on the
    // other board shows that the table is still there.
    const std::string board = "Bobby's \"best\"'); DROP TABLE game_scores; --";
    const std::string achievement = "it's \"done\"";
    {
        auto services = session();
        services->submitScore(board, 7);
        services->submitScore("TimerHighScore", 8);
        services->unlockAchievement(achievement);
    }
    auto restarted = session();
    EXPECT_THAT(scoresOf(restarted->topScores(board, 10)), ElementsAre(Score{7, now}));
    EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)), ElementsAre(Score{8, now}));
    EXPECT_THAT(unlocksOf(*restarted), ElementsAre(std::pair{achievement, now}));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

// Found by fuzzing (fuzz/corpus/store_rows/regression-largest-entry): numbering the
// session's scores in memory went past the largest whole number.
TEST_F(GameServicesTest, AFileHoldingTheLargestEntryAndRoundKeepsTheSessionsScoresInMemoryEachAlone) {
    // The returned services are destroyed at the end of this statement; only the tables they
    // created are wanted.
    session();  // the store file, with the game services' tables
    // Milliseconds since 1970, the unit of the table's time column, so the row reads back as
    // december(20).
    const auto submitted =
        std::chrono::duration_cast<std::chrono::milliseconds>(december(20).time_since_epoch());
    {
        OtherConnection edited(file());
        // The values go by position: entry, leaderboard, score, time, round. 9223372036854775807
        // is the largest signed 64-bit number, so neither the entry nor the round can be counted
        // up from here without overflowing.
        edited.run(
            fmt::format("INSERT INTO game_scores VALUES(9223372036854775807, 'TimerHighScore', 100, {}, "
                        "9223372036854775807)",
                        submitted.count()));
    }
    auto services = session();
    services->beginRound();
    services->submitScore("TimerHighScore", 430);  // the file has no entry number left for it
    // Both scores follow one beginRound() and would normally fold into 450. With no number left
    // for the round they are kept apart, which is why 430 is still expected below.
    services->submitScore("TimerHighScore", 450);
    EXPECT_FALSE(services->persistent());
    // The first failed save is reported; the second score goes straight to memory without another
    // line.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_THAT(scoresOf(services->topScores("TimerHighScore", 10)),
                ElementsAre(Score{450, now}, Score{430, now}, Score{100, december(20)}))
        << "no round is numbered above the largest, so each score stands alone";
}

// Opens nothing and fails the way SQLite reports a file that cannot be written.
GameRecordsOpener failingAs(DatabaseFault fault, std::string message) {
    // The fault and message are captured by value, as the opener is called after this function has
    // returned. What it returns carries a problem and no database.
    return [fault, message](const std::filesystem::path&) {
        GameRecordsOpening opening;
        opening.problem = {fault, message};
        return opening;
    };
}

TEST_F(GameServicesTest, AFileThatCannotBeWrittenIsShownWithOneWarningAndTheSessionGoesOnInMemory) {
    // Leaves one score in a healthy file, so there is something to show once writing is refused.
    session()->submitScore("TimerHighScore", 120);
    prefs.reset();
    const auto before = folderContents(folder.path());
    // The store reports its own trouble here, which leaves log with the game services' warning
    // alone to count.
    RecordingLog storeLog;
    // With prefs already set, session() does not open the file through the ordinary store, which
    // could change the folder that is compared later.
    prefs = SqlitePreferenceStore::open(file(), storeLog, [](const std::filesystem::path&) {
        DatabaseOpening opening;
        opening.problem = {DatabaseFault::ReadOnly, "the file is read-only"};
        return opening;
    });
    {
        auto services =
            session(Keeping::InTheStoreFile, failingAs(DatabaseFault::ReadOnly, "the file is read-only"));
        EXPECT_FALSE(services->persistent());
        services->submitScore("TimerHighScore", 430);
        services->unlockAchievement("TimerGoodPilot");
        // The 120 is read from the file even though it cannot be opened for writing; 430 is added
        // in memory. No round was begun, so both stand.
        EXPECT_THAT(scoresOf(services->topScores("TimerHighScore", 10)),
                    ElementsAre(Score{430, now}, Score{120, now}));
        EXPECT_THAT(unlocksOf(*services), ElementsAre(std::pair{std::string("TimerGoodPilot"), now}));
    }
    // One warning for the whole session: neither the score nor the achievement submitted after the
    // opening adds another.
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(file().string() + " cannot be written (the file is read-only)"));
    EXPECT_TRUE(log.contains("new ones last only until the game quits"));
    EXPECT_TRUE(log.contains("Make the file and its folder " + folder.path().string() + " writable"));
    prefs.reset();
    EXPECT_EQ(folderContents(folder.path()), before) << "the same bytes, and no -wal or -shm beside them";

    // The store was reset above, so this session opens the file in the ordinary way and finds only
    // what was saved before the failure.
    auto restarted = session();
    EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)), ElementsAre(Score{120, now}));
    EXPECT_THAT(restarted->unlockedAchievements(), IsEmpty());
}

TEST_F(GameServicesTest, AWriteThatFailsIsLoggedOnceAndTheRestOfTheSessionIsKeptInMemory) {
    auto services = session();
    services->submitScore("TimerHighScore", 120);
    {
        OtherConnection other(file());  // another copy of the game, in the middle of a write
        other.run("BEGIN IMMEDIATE");
        // This save runs into the lock and is the one that gets logged. The achievement and the
        // 250 that follow find the services already working in memory.
        services->submitScore("TimerHighScore", 430);
        services->unlockAchievement("TimerGoodPilot");
        services->submitScore("TimerHighScore", 250);
        other.run("ROLLBACK");
    }
    // The lock is released by now, yet the services do not return to the file: 90 is on this
    // session's board and missing after the restart.
    services->submitScore("TimerHighScore", 90);
    EXPECT_FALSE(services->persistent());
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("saving a score of the leaderboard TimerHighScore failed (database is locked)"));
    EXPECT_TRUE(log.contains("from now on last only until the game quits"));
    EXPECT_THAT(scoresOf(services->topScores("TimerHighScore", 10)),
                ElementsAre(Score{430, now}, Score{250, now}, Score{120, now}, Score{90, now}));
    EXPECT_THAT(unlocksOf(*services), ElementsAre(std::pair{std::string("TimerGoodPilot"), now}));

    services.reset();
    auto restarted = session();
    // Only the 120 saved before the lock is left; what came later ended with its session, as the
    // warning said it would.
    EXPECT_THAT(scoresOf(restarted->topScores("TimerHighScore", 10)), ElementsAre(Score{120, now}));
    EXPECT_THAT(restarted->unlockedAchievements(), IsEmpty());
}

}  // namespace
}  // namespace orbivore::engine
