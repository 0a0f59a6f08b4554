#include "engine/store/game_records_database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>
#include <optional>
#include <utility>

#include "engine/store/sqlite_statements.h"

namespace orbivore::engine {

namespace {

using sqlite::BindingsReleased;
using sqlite::bindText;
using sqlite::bound;
using sqlite::columnText;
using sqlite::execute;
using sqlite::prepare;
using sqlite::problemOf;

using StatementHandle = GameRecordsDatabase::StatementHandle;

constexpr const char* createTables =
    "CREATE TABLE IF NOT EXISTS game_scores(entry INTEGER PRIMARY KEY AUTOINCREMENT, "
    "leaderboard TEXT NOT NULL, score INTEGER NOT NULL, submitted_ms INTEGER NOT NULL, round INTEGER);"
    "CREATE TABLE IF NOT EXISTS game_achievements(achievement TEXT PRIMARY KEY NOT NULL, "
    "unlocked_ms INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS game_round_replays(round INTEGER PRIMARY KEY NOT NULL, file TEXT NOT NULL, "
    "sha256 TEXT NOT NULL)";
// A file from before rounds were kept gets the column; its rows keep their values and have
// no round. The index makes numbering a new round a lookup rather than a scan.
constexpr const char* kAddRoundColumn = "ALTER TABLE game_scores ADD COLUMN round INTEGER";
constexpr const char* kIndexRounds = "CREATE INDEX IF NOT EXISTS game_scores_by_round ON game_scores(round)";
constexpr const char* countTable = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1";
constexpr const char* countRoundColumn =
    "SELECT count(*) FROM pragma_table_info('game_scores') WHERE name = 'round'";
constexpr const char* selectScores =
    "SELECT entry, leaderboard, score, submitted_ms, round FROM game_scores ORDER BY entry";
constexpr const char* selectScoresWithoutRounds =
    "SELECT entry, leaderboard, score, submitted_ms, NULL FROM game_scores ORDER BY entry";
constexpr const char* selectAchievements = "SELECT achievement, unlocked_ms FROM game_achievements";
constexpr const char* selectReplays = "SELECT round, file, sha256 FROM game_round_replays";
// ?4 is the kind of round (RoundOfScore::Kind: 0 unknown, 1 new, 2 numbered ?5): a new round is numbered in
// the same statement that writes its first score, so another copy of the game writing meanwhile cannot take
// the same number.
constexpr const char* kInsertScore =
    "INSERT INTO game_scores(leaderboard, score, submitted_ms, round) VALUES(?1, ?2, ?3, "
    "CASE ?4 WHEN 1 THEN (SELECT coalesce(max(round), 0) + 1 FROM game_scores) WHEN 2 THEN ?5 END) "
    "RETURNING entry, round";
static_assert(static_cast<int>(RoundOfScore::Kind::Unknown) == 0 &&
              static_cast<int>(RoundOfScore::Kind::New) == 1 &&
              static_cast<int>(RoundOfScore::Kind::Numbered) == 2);
// Another copy of the game may have unlocked it first: its time stays.
constexpr const char* kInsertAchievement =
    "INSERT INTO game_achievements(achievement, unlocked_ms) VALUES(?1, ?2) "
    "ON CONFLICT(achievement) DO NOTHING";
constexpr const char* kInsertReplay =
    "INSERT INTO game_round_replays(round, file, sha256) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(round) DO UPDATE SET file = excluded.file, sha256 = excluded.sha256";

GameRecordsOpening failed(DatabaseProblem problem) {
    GameRecordsOpening opening;
    opening.problem = std::move(problem);
    return opening;
}

std::int64_t millisecondsOf(WallTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The time a column holds, or nothing when it is not a time this game can hold.
std::optional<WallTime> timeIn(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t milliseconds = sqlite3_column_int64(row, column);
    using Ticks = WallTime::duration;
    constexpr std::int64_t perMillisecond =
        std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(1)).count();
    constexpr std::int64_t reach = std::numeric_limits<Ticks::rep>::max() / perMillisecond;
    if (milliseconds > reach || milliseconds < -reach) return std::nullopt;
    return WallTime(std::chrono::milliseconds(milliseconds));
}

std::optional<DatabaseProblem> hasTable(sqlite3* database, const char* name, bool& present) {
    StatementHandle statement;
    if (auto problem = prepare(database, countTable, 0, statement)) return problem;
    sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return problemOf(database, code, "looking for the table " + std::string(name));
    present = sqlite3_column_int64(statement.get(), 0) > 0;
    return std::nullopt;
}

std::optional<DatabaseProblem> hasRoundColumn(sqlite3* database, bool& present) {
    StatementHandle statement;
    if (auto problem = prepare(database, countRoundColumn, 0, statement)) return problem;
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return problemOf(database, code, "looking for the column game_scores.round");
    present = sqlite3_column_int64(statement.get(), 0) > 0;
    return std::nullopt;
}

// A round is kept only as a whole number; anything else there leaves the score standing alone.
std::optional<std::int64_t> roundIn(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(row, column);
}

std::optional<DatabaseProblem> readScores(sqlite3* database, StoredRecords& stored) {
    bool rounds = false;
    if (auto problem = hasRoundColumn(database, rounds)) return problem;
    StatementHandle statement;
    if (auto problem = prepare(database, rounds ? selectScores : selectScoresWithoutRounds, 0, statement))
        return problem;
    int skipped = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        const std::optional<WallTime> submitted = timeIn(row, 3);
        if (sqlite3_column_type(row, 1) != SQLITE_TEXT || sqlite3_column_type(row, 2) != SQLITE_INTEGER ||
            !submitted) {
            ++skipped;
            continue;
        }
        stored.scores.push_back({sqlite3_column_int64(row, 0), columnText(row, 1),
                                 sqlite3_column_int64(row, 2), *submitted, roundIn(row, 4)});
    }
    if (code != SQLITE_DONE) return problemOf(database, code, "reading the scores");
    if (skipped > 0) {
        stored.warnings.push_back(fmt::format(
            "{} rows of game_scores hold values this game cannot read; they are left out", skipped));
    }
    return std::nullopt;
}

std::optional<DatabaseProblem> readAchievements(sqlite3* database, StoredRecords& stored) {
    StatementHandle statement;
    if (auto problem = prepare(database, selectAchievements, 0, statement)) return problem;
    int skipped = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        const std::optional<WallTime> unlocked = timeIn(row, 1);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !unlocked) {
            ++skipped;
            continue;
        }
        stored.achievements.push_back({columnText(row, 0), *unlocked});
    }
    if (code != SQLITE_DONE) return problemOf(database, code, "reading the achievements");
    if (skipped > 0) {
        stored.warnings.push_back(fmt::format(
            "{} rows of game_achievements hold values this game cannot read; they are left out", skipped));
    }
    return std::nullopt;
}

std::optional<DatabaseProblem> readReplays(sqlite3* database, StoredRecords& stored) {
    StatementHandle statement;
    if (auto problem = prepare(database, selectReplays, 0, statement)) return problem;
    int skipped = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER || sqlite3_column_type(row, 1) != SQLITE_TEXT ||
            sqlite3_column_type(row, 2) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        stored.replays[sqlite3_column_int64(row, 0)] = {columnText(row, 1), columnText(row, 2)};
    }
    if (code != SQLITE_DONE) return problemOf(database, code, "reading the round replays");
    if (skipped > 0) {
        stored.warnings.push_back(fmt::format(
            "{} rows of game_round_replays hold values this game cannot read; they are left out", skipped));
    }
    return std::nullopt;
}

// Reads the tables that are there; a file the game services never wrote holds none.
std::optional<DatabaseProblem> readAll(sqlite3* database, StoredRecords& stored) {
    bool scores = false;
    bool achievements = false;
    bool replays = false;
    if (auto problem = hasTable(database, "game_scores", scores)) return problem;
    if (auto problem = hasTable(database, "game_achievements", achievements)) return problem;
    if (auto problem = hasTable(database, "game_round_replays", replays)) return problem;
    if (scores) {
        if (auto problem = readScores(database, stored)) return problem;
    }
    if (achievements) {
        if (auto problem = readAchievements(database, stored)) return problem;
    }
    if (replays) {
        if (auto problem = readReplays(database, stored)) return problem;
    }
    return std::nullopt;
}

// Adds the round column to a file from before rounds were kept. It is looked for again
// inside the transaction that adds it, so two copies of the game opening the same old file
// add it once.
std::optional<DatabaseProblem> addRoundsIfMissing(sqlite3* database) {
    bool present = false;
    if (auto problem = hasRoundColumn(database, present)) return problem;
    if (!present) {
        if (auto problem = execute(database, "BEGIN IMMEDIATE")) return problem;
        std::optional<DatabaseProblem> problem = hasRoundColumn(database, present);
        if (!problem && !present) problem = execute(database, kAddRoundColumn);
        if (!problem) problem = execute(database, "COMMIT");
        if (problem) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
            return problem;
        }
    }
    return execute(database, kIndexRounds);
}

Result<void> runWrite(sqlite3* database, sqlite3_stmt* statement) {
    // The message is taken now: the reset that follows may replace it.
    if (sqlite3_step(statement) != SQLITE_DONE) return Error{sqlite3_errmsg(database)};
    return {};
}

}  // namespace

GameRecordsOpening GameRecordsDatabase::open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE: a file the preference store did not make is none of ours.
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DatabaseHandle database(raw);  // closes the handle SQLite hands out even when opening failed
    if (code != SQLITE_OK) return failed(problemOf(raw, code, "opening"));
    sqlite3_busy_timeout(raw, sqlite::kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(raw, "main") == 1)
        return failed({DatabaseFault::ReadOnly, "the file is read-only"});

    // The journal mode is the store's choice, kept in the file. In WAL mode a commit that
    // does not wait for the disk survives a crash of the game, and a score submitted in a
    // contact step costs microseconds; without the log only a synced commit is safe.
    StatementHandle journal;
    if (auto problem = prepare(raw, "PRAGMA journal_mode", 0, journal)) return failed(std::move(*problem));
    const int stepped = sqlite3_step(journal.get());
    if (stepped != SQLITE_ROW) return failed(problemOf(raw, stepped, "reading the journal mode"));
    const bool writeAheadLog = columnText(journal.get(), 0) == "wal";
    journal.reset();
    if (auto problem = execute(raw, writeAheadLog ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL"))
        return failed(std::move(*problem));
    if (auto problem = execute(raw, createTables)) return failed(std::move(*problem));
    if (auto problem = addRoundsIfMissing(raw)) return failed(std::move(*problem));

    StatementHandle scores;
    StatementHandle achievements;
    StatementHandle replays;
    if (auto problem = prepare(raw, kInsertScore, SQLITE_PREPARE_PERSISTENT, scores))
        return failed(std::move(*problem));
    if (auto problem = prepare(raw, kInsertAchievement, SQLITE_PREPARE_PERSISTENT, achievements))
        return failed(std::move(*problem));
    if (auto problem = prepare(raw, kInsertReplay, SQLITE_PREPARE_PERSISTENT, replays))
        return failed(std::move(*problem));
    GameRecordsOpening opening;
    if (auto problem = readAll(raw, opening.stored)) return failed(std::move(*problem));
    opening.database = std::make_unique<GameRecordsDatabase>(
        Passkey{}, std::move(database), std::move(scores), std::move(achievements), std::move(replays));
    return opening;
}

Result<StoredRecords> GameRecordsDatabase::readWithoutWriting(const std::filesystem::path& file) {
    StoredRecords stored;
    TRY(sqlite::readWithoutWriting(file, [&stored](sqlite3* database) {
        stored = {};  // nothing of a location that failed half-way
        return readAll(database, stored);
    }));
    return stored;
}

GameRecordsDatabase::GameRecordsDatabase(Passkey, DatabaseHandle database, StatementHandle insertScore,
                                         StatementHandle insertAchievement, StatementHandle insertReplay)
    : database_(std::move(database)),
      insertScore_(std::move(insertScore)),
      insertAchievement_(std::move(insertAchievement)),
      insertReplay_(std::move(insertReplay)) {}

GameRecordsDatabase::~GameRecordsDatabase() = default;

Result<AddedScore> GameRecordsDatabase::addScore(std::string_view leaderboard, std::int64_t score,
                                                 WallTime submitted, RoundOfScore round) {
    sqlite3* database = database_.get();
    sqlite3_stmt* statement = insertScore_.get();
    const BindingsReleased released(statement);
    TRY(bound(database, bindText(statement, 1, leaderboard)));
    TRY(bound(database, sqlite3_bind_int64(statement, 2, score)));
    TRY(bound(database, sqlite3_bind_int64(statement, 3, millisecondsOf(submitted))));
    TRY(bound(database, sqlite3_bind_int(statement, 4, static_cast<int>(round.kind))));
    TRY(bound(database, sqlite3_bind_int64(statement, 5, round.number)));
    // The row is written by the first step, which gives back what the file made of it; the
    // second ends the statement, and with it the write's own transaction.
    if (sqlite3_step(statement) != SQLITE_ROW) return Error{sqlite3_errmsg(database)};
    AddedScore added{sqlite3_column_int64(statement, 0), roundIn(statement, 1)};
    TRY(runWrite(database, statement));
    return added;
}

Result<void> GameRecordsDatabase::addAchievement(std::string_view achievement, WallTime unlocked) {
    sqlite3* database = database_.get();
    sqlite3_stmt* statement = insertAchievement_.get();
    const BindingsReleased released(statement);
    TRY(bound(database, bindText(statement, 1, achievement)));
    TRY(bound(database, sqlite3_bind_int64(statement, 2, millisecondsOf(unlocked))));
    return runWrite(database, statement);
}

Result<void> GameRecordsDatabase::addRoundReplay(std::int64_t round, const RoundReplay& replay) {
    sqlite3* database = database_.get();
    sqlite3_stmt* statement = insertReplay_.get();
    const BindingsReleased released(statement);
    TRY(bound(database, sqlite3_bind_int64(statement, 1, round)));
    TRY(bound(database, bindText(statement, 2, replay.file)));
    TRY(bound(database, bindText(statement, 3, replay.sha256)));
    return runWrite(database, statement);
}

}  // namespace orbivore::engine
