#include "engine/store/sqlite_preference_store.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/store/moved_aside_file.h"

namespace orbivore::engine {

namespace {

// What the player can do about a store that could not be opened.
std::string adviceFor(const DatabaseProblem& problem, const std::filesystem::path& file,
                      std::filesystem::file_status status) {
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_symlink(status)) {
        return fmt::format("{} is not a file; move it away, then restart the game.", file.string());
    }
    switch (problem.fault) {
        case DatabaseFault::InUse:
            return "Another program, probably another copy of the game, holds it locked; close that and "
                   "restart the game.";
        case DatabaseFault::Damaged:
            return fmt::format("Check that the folder {} exists and is writable, then restart the game.",
                               file.parent_path().string());
        case DatabaseFault::Unavailable:
            break;
    }
    return "Restart the game.";
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file,
                                                                   Log& log) {
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);

    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ignored);
    DatabaseOpening opening = PreferenceDatabase::open(file);

    // Only a damaged file is moved aside. A file another copy of the game holds locked is
    // healthy, and moving it would hide that copy's values from the next start. A folder at
    // this path is someone's mistake that renaming would only hide.
    const bool movable = std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
    if (!opening.database && movable && opening.problem.fault == DatabaseFault::Damaged) {
        const Result<std::filesystem::path> moved =
            moveAsideDamagedFile(file, std::chrono::system_clock::now());
        if (moved) {
            log.warning(fmt::format(
                "Preference store {} could not be used ({}). Moved it aside to {} and started a fresh store; "
                "the old values stay in that file.",
                file.string(), opening.problem.message, moved.value().string()));
            opening = PreferenceDatabase::open(file);
        } else {
            opening.problem.message += "; moving it aside failed: " + moved.error();
        }
    }

    const bool persistent = opening.database != nullptr;
    if (!persistent) {
        const std::string folderNote =
            folderError ? fmt::format("; creating its folder failed: {}", folderError.message())
                        : std::string();
        log.error(fmt::format(
            "Preference store {} could not be opened ({}{}). Settings will last only until the game quits. "
            "{}",
            file.string(), opening.problem.message, folderNote, adviceFor(opening.problem, file, status)));
        opening = PreferenceDatabase::openInMemory();
        if (!opening.database) {
            log.error(
                fmt::format("Even an in-memory preference store failed ({}); settings are kept in a "
                            "plain cache for this session.",
                            opening.problem.message));
        }
    }
    for (const std::string& warning : opening.warnings) {
        log.warning(fmt::format("Preference store {}: {}", file.string(), warning));
    }
    return std::make_unique<SqlitePreferenceStore>(Passkey{}, file, log, std::move(opening), persistent);
}

SqlitePreferenceStore::SqlitePreferenceStore(Passkey, std::filesystem::path file, Log& log,
                                             DatabaseOpening opening, bool persistent)
    : file_(std::move(file)),
      log_(log),
      persistent_(persistent),
      database_(std::move(opening.database)),
      cache_(std::move(opening.values)) {}

// Closing the last connection checkpoints the log into the main file.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

template <typename Value>
const Value* SqlitePreferenceStore::find(std::string_view key) const {
    const auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : std::get_if<Value>(&found->second);
}

std::int32_t SqlitePreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = find<std::int32_t>(key);
    return value != nullptr ? *value : fallback;
}

float SqlitePreferenceStore::getFloat(std::string_view key, float fallback) const {
    const auto* value = find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string SqlitePreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

bool SqlitePreferenceStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would store it as NULL, which reads back as no value at all.
        log_.warning(
            fmt::format("Preference store: setFloat(\"{}\") was given NaN and kept the previous value. "
                        "Check the calculation that produced it.",
                        key));
        return;
    }
    put(key, value);
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

void SqlitePreferenceStore::put(std::string_view key, PreferenceValue value) {
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        found = cache_.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    if (!database_) return;
    if (const Result<void> written = database_->store(key, found->second); !written) {
        log_.warning(
            fmt::format("Preference store {}: writing key \"{}\" failed ({}). The value holds until "
                        "the game quits. Check free disk space and that nothing else locks the file.",
                        file_.string(), key, written.error()));
    }
}

void SqlitePreferenceStore::deleteKey(std::string_view key) {
    if (const auto found = cache_.find(key); found != cache_.end()) cache_.erase(found);
    if (!database_) return;
    // Runs even for a key missing from the cache: the file may hold an unreadable row for it.
    if (const Result<void> removed = database_->remove(key); !removed) {
        log_.warning(
            fmt::format("Preference store {}: deleting key \"{}\" failed ({}); it may come back at the "
                        "next start. Check free disk space and that nothing else locks the file.",
                        file_.string(), key, removed.error()));
    }
}

void SqlitePreferenceStore::save() {
    // Every write is already committed. What a power loss could still take is the tail of
    // the write-ahead log, which is not synced per write; a checkpoint syncs it.
    if (!database_ || !persistent_) return;
    if (const Result<void> saved = database_->checkpoint(); !saved) {
        log_.warning(
            fmt::format("Preference store {}: saving to disk failed ({}). The values are committed "
                        "but a power loss could undo the latest ones; the next save tries again.",
                        file_.string(), saved.error()));
    }
}

std::vector<std::pair<std::string, PreferenceStore::Value>> SqlitePreferenceStore::entries() const {
    return {cache_.begin(), cache_.end()};
}

}  // namespace orbivore::engine
