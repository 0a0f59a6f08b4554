/*
 * Keeps each preference in an ordered map from key to variant, so a key holds one value of one
 * type at a time. The typed getters share the private `get`, while the setters replace whatever
 * the key held, its type included. A batch goes through the same map write by write, and `save`
 * has nothing to write out, so it and `commit` leave public counts a caller can check.
 */
#pragma once
// A preference store that lives in memory only: for tests, and for runs without a data
// folder.

#include <map>
#include <string>
#include <variant>

#include "platform/prefs.h"

namespace orbivore::engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override {
        return get(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override { return get(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        // The fallback becomes a std::string first so that `get` looks for the type the variant
        // holds.
        return get(key, std::string(fallback));
    }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void setInt(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    // A missing key, or one holding another type, counts as having no number to beat, so the value
    // is written whatever it is. With 5 stored, 5 returns false and changes nothing; 6 is stored
    // and returns true.
    bool setIntIfGreater(std::string_view key, std::int32_t value) override {
        auto it = values_.find(key);
        const std::int32_t* stored = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
        if (stored && *stored >= value) return false;
        setInt(key, value);
        return true;
    }
    void deleteKey(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    // Nothing here can fail half-way: the batch lands whole, in order.
    void commit(const PreferenceWrites& writes) override {
        // Order matters when a key appears twice: the later write wins. A write without a value
        // deletes its key.
        for (const PreferenceWrites::Write& write : writes.writes()) {
            if (write.value)
                values_[write.key] = *write.value;
            else
                deleteKey(write.key);
        }
        ++commits;
    }
    void save() override { ++saves; }
    std::vector<std::pair<std::string, Value>> entries() const override {
        return {values_.begin(), values_.end()};
    }

    int saves = 0;
    int commits = 0;  // batches committed

private:
    template <class T>
    T get(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        // The type must match exactly and nothing is converted: a float 2.0 read through `getInt`
        // gives the fallback.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }
    // The transparent std::less<> lets `find` take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace orbivore::engine
