#include "engine/store/preference_database.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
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

using StatementHandle = PreferenceDatabase::StatementHandle;

// Stored in the kind column. The numbers are part of the file format: never renumber.
enum class ValueKind : std::int64_t { Integer = 1, Real = 2, Text = 3 };

struct ExpectedColumn {
    std::string_view name;
    std::string_view type;
    bool primaryKey;
};
constexpr std::array<ExpectedColumn, 3> expectedColumns{{
    {"key", "TEXT", true},
    {"kind", "INTEGER", false},
    {"value", "", false},
}};

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* countPrefsTables =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
// The names of all tables, comma-separated; an empty text for a new file.
constexpr const char* listTables =
    "SELECT coalesce(group_concat(name, ', '), '') FROM sqlite_schema WHERE type = 'table'";
constexpr const char* selectColumns = "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid";
constexpr const char* selectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* upsertValue =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* deleteValue = "DELETE FROM prefs WHERE key = ?1";
// Replaces anything but an integer this game reads that is at least as large.
constexpr const char* raiseValue =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value "
    "WHERE prefs.kind <> 1 OR typeof(prefs.value) <> 'integer' OR prefs.value < excluded.value "
    "OR prefs.value > 2147483647";
constexpr const char* selectValue = "SELECT key, kind, value FROM prefs WHERE key = ?1";

DatabaseOpening failed(DatabaseProblem problem) {
    DatabaseOpening opening;
    opening.problem = std::move(problem);
    return opening;
}

// Runs a statement that yields one text row, such as most pragmas.
std::optional<DatabaseProblem> queryText(sqlite3* database, const char* sql, std::string& result) {
    StatementHandle statement;
    if (auto problem = prepare(database, sql, 0, statement)) return problem;
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return problemOf(database, code, fmt::format("running \"{}\"", sql));
    result = columnText(statement.get(), 0);
    return std::nullopt;
}

// The integrity check lists one problem per line; the log wants one short line.
std::string oneLineSummary(std::string text) {
    constexpr std::size_t maximumLength = 200;
    for (char& letter : text) {
        if (letter == '\n') letter = ' ';
    }
    if (text.size() > maximumLength) text = text.substr(0, maximumLength) + "...";
    return text;
}

bool equalIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        const auto lower = [](char letter) {
            return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
        };
        if (lower(left[index]) != lower(right[index])) return false;
    }
    return true;
}

std::optional<DatabaseProblem> checkColumns(sqlite3* database) {
    StatementHandle statement;
    if (auto problem = prepare(database, selectColumns, 0, statement)) return problem;
    std::vector<std::string> found;
    bool matches = true;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const std::size_t index = found.size();
        found.push_back(columnText(statement.get(), 0));
        const bool primaryKey = sqlite3_column_int(statement.get(), 2) != 0;
        matches = matches && index < expectedColumns.size() && found.back() == expectedColumns[index].name &&
                  equalIgnoringCase(columnText(statement.get(), 1), expectedColumns[index].type) &&
                  primaryKey == expectedColumns[index].primaryKey;
    }
    if (code != SQLITE_DONE) return problemOf(database, code, "reading the table layout");
    if (matches && found.size() == expectedColumns.size()) return std::nullopt;
    return DatabaseProblem{DatabaseFault::Damaged,
                           fmt::format("table prefs has columns ({}) instead of (key TEXT PRIMARY KEY, kind "
                                       "INTEGER, value)",
                                       fmt::join(found, ", "))};
}

// The value of one row, or nothing when this game cannot read it.
std::optional<PreferenceValue> readValue(sqlite3_stmt* row) {
    const auto kind = static_cast<ValueKind>(sqlite3_column_int64(row, 1));
    const int storage = sqlite3_column_type(row, 2);
    switch (kind) {
        case ValueKind::Integer:
            if (storage == SQLITE_INTEGER) {
                const std::int64_t wide = sqlite3_column_int64(row, 2);
                if (wide >= std::numeric_limits<std::int32_t>::min() &&
                    wide <= std::numeric_limits<std::int32_t>::max()) {
                    return static_cast<std::int32_t>(wide);
                }
            }
            break;
        case ValueKind::Real:
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                const double wide = sqlite3_column_double(row, 2);
                // Narrowing a finite double beyond the float range is undefined behaviour.
                if (!std::isfinite(wide) || std::fabs(wide) <= FLT_MAX) return static_cast<float>(wide);
            }
            break;
        case ValueKind::Text:
            if (storage == SQLITE_TEXT) return columnText(row, 2);
            break;
    }
    return std::nullopt;
}

std::optional<DatabaseProblem> readAll(sqlite3* database, StoredValues& stored) {
    StatementHandle statement;
    if (auto problem = prepare(database, selectAll, 0, statement)) return problem;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string key = columnText(statement.get(), 0);
        if (auto value = readValue(statement.get())) {
            stored.values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            stored.warnings.push_back(
                fmt::format("key '{}' holds a value of kind {} that this game cannot read; it is ignored "
                            "until written again",
                            key, sqlite3_column_int64(statement.get(), 1)));
        }
    }
    if (code != SQLITE_DONE) return problemOf(database, code, "reading the stored values");
    return std::nullopt;
}

// Checks the file and reads every row, writing nothing: a file that fails a check is
// moved aside exactly as it was found.
std::optional<DatabaseProblem> checkAndRead(sqlite3* database, StoredValues& stored) {
    // Opening is lazy: a file that is not a database shows up here, on the first read.
    std::string verdict;
    if (auto problem = queryText(database, "PRAGMA quick_check", verdict)) return problem;
    if (verdict != "ok") {
        return DatabaseProblem{DatabaseFault::Damaged,
                               "the integrity check reported: " + oneLineSummary(verdict)};
    }
    std::string prefsTables;
    std::string allTables;
    if (auto problem = queryText(database, countPrefsTables, prefsTables)) return problem;
    if (auto problem = queryText(database, listTables, allTables)) return problem;
    if (prefsTables != "0") {
        // Other tables next to prefs are left alone: a later version of the game may add some.
        if (auto problem = checkColumns(database)) return problem;
        return readAll(database, stored);
    }
    if (!allTables.empty()) {
        return DatabaseProblem{DatabaseFault::Damaged,
                               fmt::format("it holds the tables ({}) but no prefs table", allTables)};
    }
    return std::nullopt;
}

}  // namespace

DatabaseFault databaseFaultOf(int resultCode) {
    switch (resultCode & 0xff) {  // the primary code, without the extended detail bits
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return DatabaseFault::Damaged;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return DatabaseFault::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DatabaseFault::InUse;
        default:  // cannot open, input or output failed, disk full, out of memory, ...
            return DatabaseFault::Unavailable;
    }
}

void PreferenceDatabase::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void PreferenceDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

DatabaseOpening PreferenceDatabase::open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle database(raw);  // closes the handle SQLite hands out even when opening failed
    if (code != SQLITE_OK) return failed(problemOf(raw, code, "opening"));
    sqlite3_busy_timeout(raw, sqlite::kBusyTimeoutMilliseconds);

    // Until the file has passed every check, closing must not checkpoint: that would write
    // into a damaged file and delete its log, which may hold the latest values.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // SQLite quietly opens a file it may not write for reading only. Asked before the first
    // read, which would create the -wal and -shm files beside it.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        return failed({DatabaseFault::ReadOnly, "the file is read-only"});
    }

    DatabaseOpening opening;
    if (auto problem = checkAndRead(raw, opening.stored)) return failed(std::move(*problem));

    // With a write-ahead log and synchronous=NORMAL a commit appends to the log without
    // waiting for the disk: it survives a crash of the game at once and costs
    // microseconds. Only a power loss can take back the latest commits, which is what
    // save() guards against with a checkpoint.
    std::string journalMode;
    if (auto problem = queryText(raw, "PRAGMA journal_mode=WAL", journalMode)) {
        return failed(std::move(*problem));
    }
    if (journalMode == "wal") {
        if (auto problem = execute(raw, "PRAGMA synchronous=NORMAL")) return failed(std::move(*problem));
    } else {
        // Without the log, only synchronous=FULL keeps each commit safe; writes get slower.
        if (auto problem = execute(raw, "PRAGMA synchronous=FULL")) return failed(std::move(*problem));
        opening.stored.warnings.push_back(fmt::format(
            "the file system refused write-ahead logging (journal mode is '{}'); every write now waits "
            "for the disk",
            journalMode));
    }
    if (auto problem = execute(raw, createTable)) return failed(std::move(*problem));

    StatementHandle upsert;
    StatementHandle remove;
    if (auto problem = prepare(raw, upsertValue, SQLITE_PREPARE_PERSISTENT, upsert)) {
        return failed(std::move(*problem));
    }
    if (auto problem = prepare(raw, deleteValue, SQLITE_PREPARE_PERSISTENT, remove)) {
        return failed(std::move(*problem));
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opening.database = std::make_unique<PreferenceDatabase>(Passkey{}, std::move(database), std::move(upsert),
                                                            std::move(remove));
    return opening;
}

Result<StoredValues> PreferenceDatabase::readWithoutWriting(const std::filesystem::path& file) {
    StoredValues stored;
    TRY(sqlite::readWithoutWriting(file, [&stored](sqlite3* database) {
        stored = {};  // nothing of a location that failed half-way
        return checkAndRead(database, stored);
    }));
    return stored;
}

PreferenceDatabase::PreferenceDatabase(Passkey, DatabaseHandle database, StatementHandle upsert,
                                       StatementHandle remove)
    : database_(std::move(database)), upsert_(std::move(upsert)), remove_(std::move(remove)) {}

PreferenceDatabase::~PreferenceDatabase() = default;

Result<void> PreferenceDatabase::store(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3* database = database_.get();
    const BindingsReleased released(statement);
    TRY(bound(database, bindText(statement, 1, key)));
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        TRY(bound(database, sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(ValueKind::Integer))));
        TRY(bound(database, sqlite3_bind_int(statement, 3, *integer)));
    } else if (const auto* real = std::get_if<float>(&value)) {
        assert(!std::isnan(*real) && "SQLite stores NaN as NULL; the store filters it out before this");
        TRY(bound(database, sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(ValueKind::Real))));
        TRY(bound(database, sqlite3_bind_double(statement, 3, static_cast<double>(*real))));
    } else {
        const std::string& text = std::get<std::string>(value);
        TRY(bound(database, sqlite3_bind_int64(statement, 2, static_cast<std::int64_t>(ValueKind::Text))));
        TRY(bound(database, bindText(statement, 3, text)));
    }
    return runWrite(statement);
}

Result<void> PreferenceDatabase::remove(std::string_view key) {
    sqlite3_stmt* statement = remove_.get();
    const BindingsReleased released(statement);
    TRY(bound(database_.get(), bindText(statement, 1, key)));
    return runWrite(statement);
}

Result<void> PreferenceDatabase::runWrite(sqlite3_stmt* statement) {
    // The message is taken now: the reset that follows may replace it.
    if (sqlite3_step(statement) != SQLITE_DONE) return Error{sqlite3_errmsg(database_.get())};
    return {};
}

Result<void> PreferenceDatabase::commit(std::span<const PreferenceWrites::Write> writes,
                                        const BetweenBatchWrites& between) {
    // IMMEDIATE takes the write lock now, so another copy of the game cannot slip in
    // between the writes; it waits the busy timeout like a single write does.
    TRY(run("BEGIN IMMEDIATE"));
    Result<void> done = writeAll(writes, between);
    if (done) done = run("COMMIT");
    // A failed write leaves the transaction open, and so does a COMMIT refused as busy.
    if (!done && sqlite3_get_autocommit(database_.get()) == 0) (void)run("ROLLBACK");
    return done;
}

Result<void> PreferenceDatabase::writeAll(std::span<const PreferenceWrites::Write> writes,
                                          const BetweenBatchWrites& between) {
    std::size_t written = 0;
    for (const PreferenceWrites::Write& write : writes) {
        TRY(write.value ? store(write.key, *write.value) : remove(write.key));
        ++written;
        if (between) TRY(between(written));
    }
    return {};
}

Result<void> PreferenceDatabase::run(const char* sql) {
    if (sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Error{fmt::format("{} failed: {}", sql, sqlite3_errmsg(database_.get()))};
    return {};
}

Result<void> PreferenceDatabase::checkpoint() {
    // TRUNCATE waits for readers, copies every logged commit into the main file, syncs the
    // log before and the main file after (synchronous=NORMAL does this at checkpoints) and
    // empties the log. In a database without a log this does nothing, which is right.
    const int code =
        sqlite3_wal_checkpoint_v2(database_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) return Error{sqlite3_errmsg(database_.get())};
    return {};
}

Result<PreferenceDatabase::ConditionalWrite> PreferenceDatabase::storeIfGreater(std::string_view key,
                                                                                std::int32_t value) {
    sqlite3* database = database_.get();
    for (auto [statement, sql] : {std::pair{&raise_, raiseValue}, std::pair{&select_, selectValue}}) {
        if (*statement) continue;
        if (auto problem = prepare(database, sql, SQLITE_PREPARE_PERSISTENT, *statement))
            return Error{std::move(problem->message)};
    }
    // IMMEDIATE takes the write lock at once, so the write and the read back see the same
    // file: no other copy can write in between.
    if (auto problem = execute(database, "BEGIN IMMEDIATE")) return Error{std::move(problem->message)};
    Result<ConditionalWrite> done = [&]() -> Result<ConditionalWrite> {
        ConditionalWrite result;
        {
            const BindingsReleased released(raise_.get());
            TRY(bound(database, bindText(raise_.get(), 1, key)));
            TRY(bound(database, sqlite3_bind_int(raise_.get(), 2, value)));
            TRY(runWrite(raise_.get()));
            result.stored = sqlite3_changes(database) > 0;
        }
        const BindingsReleased released(select_.get());
        TRY(bound(database, bindText(select_.get(), 1, key)));
        const int code = sqlite3_step(select_.get());
        if (code == SQLITE_ROW) {
            result.value = readValue(select_.get());
        } else if (code != SQLITE_DONE) {
            return Error{sqlite3_errmsg(database)};
        }
        return result;
    }();
    if (done) {
        if (auto problem = execute(database, "COMMIT")) done = Error{std::move(problem->message)};
    }
    // A failed step leaves the transaction open, and so does a COMMIT refused as busy.
    if (!done && sqlite3_get_autocommit(database) == 0) (void)execute(database, "ROLLBACK");
    return done;
}

}  // namespace orbivore::engine
