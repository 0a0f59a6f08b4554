#pragma once
// The SQLite file behind the preference store: opening and checking it, reading every
// row once, and writing single values through statements prepared once.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/result.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbivore::engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// Called after each write of a batch, before its commit, with the number of writes done so
// far; an error aborts the batch. Tests stop a batch half-way with it, as a crash or a
// failing disk would.
using BetweenBatchWrites = std::function<Result<void>(std::size_t written)>;

// Why a database could not be opened for writing. Only a damaged file is moved aside: a
// read-only file, or one another program holds locked, is healthy and is still read.
enum class DatabaseFault { Damaged, ReadOnly, InUse, Unavailable };

// The fault an SQLite result code stands for (primary or extended). Only SQLITE_CORRUPT
// and SQLITE_NOTADB mean damage; failed checks of the contents are reported as damage by
// the opener itself.
DatabaseFault databaseFaultOf(int resultCode);

struct DatabaseProblem {
    DatabaseFault fault = DatabaseFault::Unavailable;
    std::string message;
};

struct StoredValues {
    PreferenceValues values;            // every readable row
    std::vector<std::string> warnings;  // rows skipped, weaker durability, ...
};

class PreferenceDatabase;

struct DatabaseOpening {
    std::unique_ptr<PreferenceDatabase> database;  // null when `problem` says why
    DatabaseProblem problem;
    StoredValues stored;
};

class PreferenceDatabase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // Opens or creates the file for writing, checks it and reads all values.
    static DatabaseOpening open(const std::filesystem::path& file);
    // Checks the file and reads all values without writing anything, neither the file nor
    // a -wal or -shm file beside it: for a file that open() could not open for writing.
    static Result<StoredValues> readWithoutWriting(const std::filesystem::path& file);

    PreferenceDatabase(Passkey, DatabaseHandle database, StatementHandle upsert, StatementHandle remove);
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;
    ~PreferenceDatabase();

    // A write is committed when it returns; a failure carries SQLite's message.
    Result<void> store(std::string_view key, const PreferenceValue& value);
    Result<void> remove(std::string_view key);
    // Every write of the batch in one transaction: all committed, or on any failure none
    // (the transaction is rolled back and the file is as it was).
    Result<void> commit(std::span<const PreferenceWrites::Write> writes,
                        const BetweenBatchWrites& between = {});
    // Copies the write-ahead log into the main file, syncing both.
    Result<void> checkpoint();

    // What a conditional write left in the file: whether it stored the value, and the
    // key's value now (none when the row holds nothing this game can read).
    struct ConditionalWrite {
        bool stored = false;
        std::optional<PreferenceValue> value;
    };
    // Stores `value` unless `key` holds an integer at least as large, and reads back what
    // the key holds, in one transaction: another copy of the game writing the file waits.
    Result<ConditionalWrite> storeIfGreater(std::string_view key, std::int32_t value);

private:
    Result<void> runWrite(sqlite3_stmt* statement);
    Result<void> writeAll(std::span<const PreferenceWrites::Write> writes, const BetweenBatchWrites& between);
    Result<void> run(const char* sql);

    // Declared first so it is destroyed last, after the statements that use it.
    DatabaseHandle database_;
    StatementHandle upsert_;
    StatementHandle remove_;
    // Prepared at their first use: most sessions never beat a record.
    StatementHandle raise_;
    StatementHandle select_;
};

}  // namespace orbivore::engine
