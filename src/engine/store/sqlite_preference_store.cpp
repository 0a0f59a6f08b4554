/*
 * Answers every read from a map in memory and passes each change on to an SQLite database when one
 * could be opened. Opening settles which of three states the store is in: backed by the file,
 * loaded from a file it may not write, or empty and for this session only; the last two have a
 * null database. Plain writes change the map first and the file second, so a failed write still
 * holds until the game quits. The conditional integer write goes the other way: the file decides
 * and the map follows.
 */
#include "engine/store/sqlite_preference_store.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/store/moved_aside_file.h"
#include "engine/store/store_advice.h"

namespace orbivore::engine {

namespace {

void logRowWarnings(Log& log, const std::filesystem::path& file, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) {
        log.warning(fmt::format("Preference store {}: {}", file.string(), warning));
    }
}

}  // namespace

// Gives a store in every case, never null; what went wrong is told through the log alone. The
// opener runs a second time only after a damaged file was moved aside.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file,
                                                                   Log& log,
                                                                   const WritableOpener& openForWriting) {
    // A failure here does not stop the opening, which may still work; it is mentioned only if no
    // values can be had from the file. A bare file name has no folder to create.
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);

    std::error_code ignored;
    // Taken before the opener runs, since that may create the file: afterwards a new file could
    // not be told from one that was already there. Links are not followed, so a link counts as a
    // file even when its target is missing.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, ignored);
    const bool isFile = std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
    DatabaseOpening opening = openForWriting(file);

    // Only a damaged file is moved aside. A read-only or locked file is healthy: moving it
    // would hide the player's values from the next start, and from another copy of the
    // game that uses it. A folder at this path is someone's mistake that renaming would
    // only hide.
    if (!opening.database && isFile && opening.problem.fault == DatabaseFault::Damaged) {
        const Result<std::filesystem::path> moved =
            moveAsideDamagedFile(file, std::chrono::system_clock::now());
        if (moved) {
            // The moved file's name holds the time of day; the warning, which run summaries
            // show, does not, so the same damaged file gives the same summary at any hour.
            log.warning(fmt::format(
                "Preference store {} could not be used ({}). Moved it aside and started a fresh store; the "
                "old values stay in the moved file, which the log names.",
                file.string(), opening.problem.message));
            log.info(fmt::format("Preference store {} was moved aside to {}.", file.string(),
                                 moved.value().string()));
            // Replaces the whole result, so from here on the fault and message are those of the
            // fresh file, and a second failure is handled below like a first one.
            opening = openForWriting(file);
        } else {
            // The fault stays Damaged, which keeps the read-only fallback below from loading
            // values out of a damaged file.
            opening.problem.message += "; moving it aside failed: " + moved.error();
        }
    }
    if (opening.database) {
        logRowWarnings(log, file, opening.stored.warnings);
        return std::make_unique<SqlitePreferenceStore>(Passkey{}, file, log, std::move(opening.database),
                                                       std::move(opening.stored.values));
    }

    // A healthy file the game may not write is still read, so the records and settings are
    // there for this session; the file stays exactly as it is.
    DatabaseProblem& problem = opening.problem;
    // With no file there before, or a folder at the path, there is nothing to read and the error
    // below is reported instead.
    if (isFile && problem.fault != DatabaseFault::Damaged) {
        Result<StoredValues> read = PreferenceDatabase::readWithoutWriting(file);
        if (read) {
            log.warning(fmt::format(
                "Preference store {} {} ({}). Its values are loaded, but changes last only until the "
                "game quits. {}",
                file.string(), whyNotWritable(problem.fault), problem.message,
                adviceFor(problem.fault, file, status)));
            logRowWarnings(log, file, read.value().warnings);
            // The null database makes later writes stop at the cache.
            return std::make_unique<SqlitePreferenceStore>(Passkey{}, file, log, nullptr,
                                                           std::move(read.value().values));
        }
        // `problem` refers into `opening`, so the error logged below carries both failures.
        problem.message += "; reading it without writing failed too: " + read.error();
    }

    const std::string folderNote =
        folderError ? fmt::format("; creating its folder failed: {}", folderError.message()) : std::string();
    log.error(fmt::format(
        "Preference store {} could not be opened ({}{}). Settings will last only until the game quits. {}",
        file.string(), problem.message, folderNote, adviceFor(problem.fault, file, status)));
    return std::make_unique<SqlitePreferenceStore>(Passkey{}, file, log, nullptr, PreferenceValues{});
}

SqlitePreferenceStore::SqlitePreferenceStore(Passkey, std::filesystem::path file, Log& log,
                                             std::unique_ptr<PreferenceDatabase> database,
                                             PreferenceValues values)
    : file_(std::move(file)), log_(log), database_(std::move(database)), cache_(std::move(values)) {}

// Closing the last connection checkpoints the log into the main file.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

// Gives null both for a missing key and for a value of another type; nothing is converted. The
// pointer leads into the cache, so it must not be kept across a change to that key.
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

// Looks at the key whatever its type: after setFloat("a", 1.5f) this is true, while getInt("a", 7)
// still gives 7. A row that was skipped as unreadable is not in the cache and counts as absent.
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

// The key is copied into a string only when it is new. The returned reference stays good while
// other keys come and go, because map entries do not move; erasing this key ends it.
const PreferenceValue& SqlitePreferenceStore::putInCache(std::string_view key, PreferenceValue value) {
    auto found = cache_.find(key);
    if (found == cache_.end()) return cache_.emplace(std::string(key), std::move(value)).first->second;
    found->second = std::move(value);
    return found->second;
}

void SqlitePreferenceStore::put(std::string_view key, PreferenceValue value) {
    // The value has been moved into the cache, so the database is given the cached one.
    const PreferenceValue& cached = putInCache(key, std::move(value));
    if (!database_) return;
    if (const Result<void> written = database_->store(key, cached); !written) {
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

// Checks the whole batch for NaN before touching anything: with NaN in the third of three writes,
// the first two are not made either. Then the cache takes all of them, and the file gets them in
// one transaction.
void SqlitePreferenceStore::commit(const PreferenceWrites& writes) {
    for (const PreferenceWrites::Write& write : writes.writes()) {
        const auto* real = write.value ? std::get_if<float>(&*write.value) : nullptr;
        if (real && std::isnan(*real)) {
            log_.warning(fmt::format(
                "Preference store: a batch of {} writes gives key \"{}\" NaN, so none of them was made. "
                "Check the calculation that produced it.",
                writes.writes().size(), write.key));
            return;
        }
    }
    // Applied in the order of the batch, as in the file, so the last write to a repeated key wins
    // in both. A write without a value deletes its key.
    for (const PreferenceWrites::Write& write : writes.writes()) {
        if (write.value)
            putInCache(write.key, *write.value);
        else if (const auto found = cache_.find(write.key); found != cache_.end())
            cache_.erase(found);
    }
    if (!database_) return;
    // A failure rolls back the file but not the cache, so the two differ until a later write or
    // the next start.
    if (const Result<void> committed = database_->commit(writes.writes(), betweenBatchWrites_); !committed) {
        log_.warning(fmt::format(
            "Preference store {}: writing {} keys together failed ({}), so the file holds none of them. "
            "They hold until the game quits. Check free disk space and that nothing else locks the file.",
            file_.string(), writes.writes().size(), committed.error()));
    }
}

void SqlitePreferenceStore::save() {
    // Every write is already committed. What a power loss could still take is the tail of
    // the write-ahead log, which is not synced per write; a checkpoint syncs it.
    if (!database_) return;
    if (const Result<void> saved = database_->checkpoint(); !saved) {
        log_.warning(
            fmt::format("Preference store {}: saving to disk failed ({}). The values are committed "
                        "but a power loss could undo the latest ones; the next save tries again.",
                        file_.string(), saved.error()));
    }
}

// A copy in key order; later changes to the store do not show in it.
std::vector<std::pair<std::string, PreferenceStore::Value>> SqlitePreferenceStore::entries() const {
    return {cache_.begin(), cache_.end()};
}

// Returns whether the value was stored. An equal integer is kept and gives false; a value of
// another type is replaced, however large the number it holds.
bool SqlitePreferenceStore::setIntIfGreater(std::string_view key, std::int32_t value) {
    // Used when there is no database or its write failed, so true then means stored for this
    // session only.
    const auto inCacheAlone = [&] {
        const std::int32_t* stored = find<std::int32_t>(key);
        if (stored && *stored >= value) return false;
        cache_.insert_or_assign(std::string(key), value);
        return true;
    };
    // The cache is not asked first when there is a database, since it may be behind the file. With
    // 50 cached and 80 written by another copy, offering 60 returns false and leaves 80 in the
    // cache.
    if (!database_) return inCacheAlone();
    Result<PreferenceDatabase::ConditionalWrite> written = database_->storeIfGreater(key, value);
    if (!written) {
        log_.warning(
            fmt::format("Preference store {}: writing key \"{}\" failed ({}). The value holds until "
                        "the game quits. Check free disk space and that nothing else locks the file.",
                        file_.string(), key, written.error()));
        return inCacheAlone();
    }
    // Another copy of the game may have written the key since this one read it.
    if (written.value().value) {
        // Taken over even when nothing was stored, so the next getInt sees what the file holds.
        cache_.insert_or_assign(std::string(key), std::move(*written.value().value));
    } else if (const auto found = cache_.find(key); found != cache_.end()) {
        // The file holds nothing readable for the key, so a cached value would be out of date.
        cache_.erase(found);
    }
    return written.value().stored;
}

}  // namespace orbivore::engine
