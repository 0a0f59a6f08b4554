#pragma once
// The few SQLite calls every file of the store makes the same way: preparing and running
// statements with a problem that names what was being done, reading a text column, and
// binding texts without copying them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"
#include "engine/store/preference_database.h"

namespace orbivore::engine::sqlite {

using Statement = PreferenceDatabase::StatementHandle;

// How long a statement waits for another copy of the game that holds the file locked.
// Writes by the other copy take microseconds; a checkpoint on a slow disk takes longer.
inline constexpr int kBusyTimeoutMilliseconds = 300;

// `doing` says what failed ("preparing ...", "running ..."); the detail is SQLite's.
DatabaseProblem problemOf(sqlite3* database, int code, std::string_view doing);
std::optional<DatabaseProblem> prepare(sqlite3* database, const char* sql, unsigned flags,
                                       Statement& statement);
std::optional<DatabaseProblem> execute(sqlite3* database, const char* sql);

// SQLite reads a null pointer as SQL NULL, which would turn an empty text into no value.
const char* textPointer(std::string_view text);
std::string columnText(sqlite3_stmt* row, int column);
// Binds a text without copying it: it must outlive the statement's step (BindingsReleased).
int bindText(sqlite3_stmt* statement, int index, std::string_view text);

// A binding fails only for a text past SQLite's length limit or when memory runs out.
Result<void> bound(sqlite3* database, int code);

// Reads a file without writing anything, neither it nor a -wal or -shm file beside it: opens
// each of its read-only locations in turn (read_only_location.h) and lets `read` read it.
// The first that reads ends it; when none does, the first location's problem is returned.
Result<void> readWithoutWriting(const std::filesystem::path& file,
                                const std::function<std::optional<DatabaseProblem>(sqlite3*)>& read);

// Resets a write statement and drops its bindings however the write ends: its texts are
// bound with SQLITE_STATIC and must not stay pointing at the caller's memory.
class BindingsReleased {
public:
    explicit BindingsReleased(sqlite3_stmt* statement) : statement_(statement) {}
    BindingsReleased(const BindingsReleased&) = delete;
    BindingsReleased& operator=(const BindingsReleased&) = delete;
    ~BindingsReleased();

private:
    sqlite3_stmt* statement_;
};

}  // namespace orbivore::engine::sqlite
