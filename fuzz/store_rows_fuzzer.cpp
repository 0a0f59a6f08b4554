// Values read back from the store, row by row: the input says which tables a store file
// has (the game's layout, an older one, a wrong one, with or without the replays of rounds)
// and the rows in them, each column any
// of SQLite's kinds of value. The file is made with bound parameters and the game then
// uses it as it would at start-up (store_use.h), so the readers of the rows see whatever a
// file can hold, without SQLite's own checks refusing most inputs as damaged files.
//
// Input: a byte of layout flags, then rows: a byte choosing the table, then one value per
// column, each a byte of its kind and the value's bytes.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "store_use.h"

namespace {

using namespace orbivore;

// The layouts the game writes (engine/store/preference_database.cpp, game_records_database.cpp).
constexpr const char* kPrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kWrongPrefs = "CREATE TABLE prefs(key TEXT, value)";
constexpr const char* kScores =
    "CREATE TABLE game_scores(entry INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL, "
    "score INTEGER NOT NULL, submitted_ms INTEGER NOT NULL, round INTEGER)";
// Before rounds were kept.
constexpr const char* kScoresWithoutRounds =
    "CREATE TABLE game_scores(entry INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT NOT NULL, "
    "score INTEGER NOT NULL, submitted_ms INTEGER NOT NULL)";
constexpr const char* kAchievements =
    "CREATE TABLE game_achievements(achievement TEXT PRIMARY KEY NOT NULL, unlocked_ms INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kRoundReplays =
    "CREATE TABLE game_round_replays(round INTEGER PRIMARY KEY NOT NULL, file TEXT NOT NULL, sha256 TEXT NOT "
    "NULL)";
constexpr const char* kOther = "CREATE TABLE replays(entry INTEGER PRIMARY KEY, data BLOB)";

enum Layout : std::uint8_t {
    kHasPrefs = 1,
    kPrefsWrong = 2,
    kHasScores = 4,
    kScoresOld = 8,
    kHasAchievements = 16,
    kWriteAheadLog = 32,
    kHasOther = 64,
    kHasRoundReplays = 128,  // the replay each round left, which --leaderboard --verify opens
};

struct Table {
    const char* insert;
    int columns;
};
constexpr Table kPrefsRows{"INSERT INTO prefs VALUES(?1, ?2, ?3)", 3};
constexpr Table kScoreRows{"INSERT INTO game_scores VALUES(?1, ?2, ?3, ?4, ?5)", 5};
constexpr Table kOldScoreRows{"INSERT INTO game_scores VALUES(?1, ?2, ?3, ?4)", 4};
constexpr Table kAchievementRows{"INSERT INTO game_achievements VALUES(?1, ?2)", 2};
constexpr Table kRoundReplayRows{"INSERT INTO game_round_replays VALUES(?1, ?2, ?3)", 3};

// Binds one value of the kind the input asks for. Small whole numbers come often: they are
// the kinds of the prefs rows and the rounds.
void bindValue(sqlite3_stmt* statement, int index, FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            sqlite3_bind_null(statement, index);
            break;
        case 1:
            sqlite3_bind_int64(statement, index, input.ConsumeIntegralInRange<std::int64_t>(-2, 4));
            break;
        case 2:
            sqlite3_bind_int64(statement, index, input.ConsumeIntegral<std::int64_t>());
            break;
        case 3:
            sqlite3_bind_double(statement, index, input.ConsumeFloatingPoint<double>());
            break;
        case 4: {
            const std::string text = input.ConsumeRandomLengthString(64);
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 5: {
            const std::string bytes = input.ConsumeRandomLengthString(64);
            sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default:  // a name the game uses
            sqlite3_bind_text(statement, index, input.ConsumeBool() ? "TimerHighScore" : "TimerGoodPilot", -1,
                              SQLITE_STATIC);
            break;
    }
}

void run(sqlite3* database, const char* sql) {
    sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

void makeFile(const std::filesystem::path& file, FuzzedDataProvider& input) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    const auto layout = input.ConsumeIntegral<std::uint8_t>();
    if (layout & kWriteAheadLog) run(database, "PRAGMA journal_mode=WAL");
    if (layout & kHasPrefs) run(database, layout & kPrefsWrong ? kWrongPrefs : kPrefs);
    if (layout & kHasScores) run(database, layout & kScoresOld ? kScoresWithoutRounds : kScores);
    if (layout & kHasAchievements) run(database, kAchievements);
    if (layout & kHasOther) run(database, kOther);
    if (layout & kHasRoundReplays) run(database, kRoundReplays);
    const Table tables[] = {layout & kPrefsWrong ? Table{"INSERT INTO prefs VALUES(?1, ?2)", 2} : kPrefsRows,
                            layout & kScoresOld ? kOldScoreRows : kScoreRows, kAchievementRows,
                            kRoundReplayRows};
    // Without the round replays a table is one of three, as it was before they were kept, so
    // that the inputs of the corpus keep their meaning.
    const int lastTable = layout & kHasRoundReplays ? 3 : 2;
    run(database, "BEGIN");
    while (input.remaining_bytes() > 0) {
        const Table& table = tables[input.ConsumeIntegralInRange(0, lastTable)];
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, table.insert, -1, &statement, nullptr) == SQLITE_OK) {
            for (int column = 1; column <= table.columns; ++column)
                bindValue(statement, column, input);
            sqlite3_step(statement);  // a row its table refuses is left out
        }
        sqlite3_finalize(statement);
    }
    run(database, "COMMIT");
    sqlite3_close(database);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder scratch;
    scratch.clear();
    FuzzedDataProvider input(data, size);
    makeFile(scratch.path() / engine::kStoreFileName, input);
    fuzz::useStoreFolder(scratch.path());
    return 0;
}
