/*
 * Wraps SQLite calls so that a failure comes back as a value carrying SQLite's own message, with
 * nothing logged here. Preparing and executing return a DatabaseProblem whose fault is classified
 * from the result code, while binding returns a Result. Texts are bound without a copy, so they
 * have to live until BindingsReleased has reset the statement. Reading without writing tries one
 * location after another, each on a connection of its own.
 */
#include "engine/store/sqlite_statements.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/store/read_only_location.h"

namespace orbivore::engine::sqlite {

// Without a connection the message can come only from the code. With one, sqlite3_errmsg describes
// its most recent failed call, so this has to run before another call on that connection replaces
// the message.
DatabaseProblem problemOf(sqlite3* database, int code, std::string_view doing) {
    const char* detail = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    return {databaseFaultOf(code), fmt::format("{} failed: {}", doing, detail)};
}

std::optional<DatabaseProblem> prepare(sqlite3* database, const char* sql, unsigned flags,
                                       Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(database, sql, -1, flags, &raw, nullptr);
    // Stored before the code is checked: SQLite leaves raw null on failure, so the caller's handle
    // ends up empty rather than keeping an earlier statement.
    statement.reset(raw);
    if (code != SQLITE_OK) return problemOf(database, code, fmt::format("preparing \"{}\"", sql));
    return std::nullopt;
}

std::optional<DatabaseProblem> execute(sqlite3* database, const char* sql) {
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return problemOf(database, code, fmt::format("running \"{}\"", sql));
    return std::nullopt;
}

const char* textPointer(std::string_view text) {
    return text.empty() ? "" : text.data();
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int bytes = sqlite3_column_bytes(row, column);  // after column_text, as SQLite asks
    // SQL NULL and an empty text both come out as an empty string. Passing the byte count keeps
    // characters that follow an embedded zero.
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, textPointer(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Result<void> bound(sqlite3* database, int code) {
    if (code == SQLITE_OK) return {};
    return Error{fmt::format("binding a value failed: {}", sqlite3_errmsg(database))};
}

Result<void> readWithoutWriting(const std::filesystem::path& file,
                                const std::function<std::optional<DatabaseProblem>(sqlite3*)>& read) {
    std::optional<Error> firstProblem;
    for (const std::string& location : readOnlyLocations(file)) {
        sqlite3* raw = nullptr;
        const int code =
            sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // Takes the handle before the code is checked, because sqlite3_open_v2 usually hands one
        // back even when it fails, and that one has to be closed too.
        const PreferenceDatabase::DatabaseHandle database(raw);
        std::optional<DatabaseProblem> problem;
        if (code != SQLITE_OK) {
            problem = problemOf(raw, code, "opening it for reading");
        } else {
            sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
            problem = read(raw);
            if (!problem) return {};
        }
        if (!firstProblem) firstProblem = Error{std::move(problem->message)};
    }
    return std::move(*firstProblem);
}

BindingsReleased::~BindingsReleased() {
    // Resetting ends the statement's run but keeps its bindings, so they are cleared by a second
    // call.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

}  // namespace orbivore::engine::sqlite
