#pragma once
// The preference store on an SQLite file in the data folder.
//
// Reads come from a cache in memory, filled at open and kept in step with every write, so
// a read during a frame step runs no SQL. Types are strict: a key read with another type
// than it was written with yields the caller's default, even an integer read as a float.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/store/preference_database.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace orbivore::engine {

class SqlitePreferenceStore final : public PreferenceStore {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Never fails. Creates the folder and the file as needed. A damaged or unusable file is
    // moved aside (see moveAsideDamagedFile) with a warning and replaced by a fresh one. If
    // no file can be used at all, the store lives in memory for this session, with an error.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file, Log& log);

    SqlitePreferenceStore(Passkey, std::filesystem::path file, Log& log, DatabaseOpening opening,
                          bool persistent);
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    std::string getString(std::string_view key, std::string_view fallback) const override;
    bool hasKey(std::string_view key) const override;

    // A write that fails (disk full, file locked by another program) is logged with the key;
    // the value still holds for this session.
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    void save() override;
    std::vector<std::pair<std::string, Value>> entries() const override;

    // False when the store fell back to memory and nothing will outlast this session.
    bool persistent() const { return persistent_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void put(std::string_view key, PreferenceValue value);
    template <typename Value>
    const Value* find(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    bool persistent_ = false;
    std::unique_ptr<PreferenceDatabase> database_;  // null only if not even memory could hold one
    PreferenceValues cache_;
};

}  // namespace orbivore::engine
