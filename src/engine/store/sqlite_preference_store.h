#pragma once
// The preference store on an SQLite file in the data folder.
//
// Reads come from a cache in memory, filled at open and kept in step with every write, so
// a read during a frame step runs no SQL. Types are strict: a key read with another type
// than it was written with yields the caller's default, even an integer read as a float.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/store/preference_database.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace orbivore::engine {

// Opens the file for writing (PreferenceDatabase::open). A parameter of the store so that
// tests can fail it the way a read-only or locked file does: file permissions show nothing
// when the tests run as root.
using WritableOpener = std::function<DatabaseOpening(const std::filesystem::path&)>;

class SqlitePreferenceStore final : public PreferenceStore {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Never fails. Creates the folder and the file as needed.
    // - A damaged file (SQLite finds it corrupt or not a database, or a check of its
    //   contents fails) is moved aside (see moveAsideDamagedFile) with a warning, and a
    //   fresh one takes its place.
    // - A healthy file that cannot be written (read-only, in a read-only folder, locked by
    //   another program) is read without writing and left exactly as it is. Changes then
    //   last only for this session: one warning says so, and what to do.
    // - If no file can be read at all, the store starts empty for this session, with an
    //   error.
    static std::unique_ptr<SqlitePreferenceStore> open(
        const std::filesystem::path& file, Log& log,
        const WritableOpener& openForWriting = PreferenceDatabase::open);

    // `database` is null when changes last only for this session.
    SqlitePreferenceStore(Passkey, std::filesystem::path file, Log& log,
                          std::unique_ptr<PreferenceDatabase> database, PreferenceValues values);
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool hasKey(std::string_view key) const override;

    // A write that fails (disk full, file locked by another program) is logged with the key;
    // the value still holds for this session. Without a writable file, writes go to the
    // cache alone, silently: the warning at open said so once.
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    // One SQLite transaction. A batch holding a NaN real is refused whole, with a warning; a
    // batch the file refuses (disk full, locked) is rolled back there, logged, and holds in
    // the cache for the session, so the file and the game each see all of it or none.
    void commit(const PreferenceWrites& writes) override;

    void save() override;
    std::vector<std::pair<std::string, Value>> entries() const override;
    // The comparison is made in the file, against what any copy of the game wrote there,
    // and the cache takes the key's value from the file. A write that fails is logged and
    // compares with the cache alone, as do writes without a writable file.
    bool setIntIfGreater(std::string_view key, std::int32_t value) override;

    // False when changes last only for this session: the file could not be opened for
    // writing.
    bool persistent() const { return database_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

    // Runs between the writes of every batch committed from now on (see BetweenBatchWrites):
    // how tests crash or fail the store half-way through a batch.
    void setBetweenBatchWrites(BetweenBatchWrites between) { betweenBatchWrites_ = std::move(between); }

private:
    void put(std::string_view key, PreferenceValue value);
    const PreferenceValue& putInCache(std::string_view key, PreferenceValue value);
    template <typename Value>
    const Value* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<PreferenceDatabase> database_;  // null when changes last only for this session
    PreferenceValues cache_;
    BetweenBatchWrites betweenBatchWrites_;
};

}  // namespace orbivore::engine
