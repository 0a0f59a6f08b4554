#pragma once
// The preference store: integer, real and text values by key that survive restarts.
//
// A missing key, or a key stored with another type, yields the caller's default.
// Every write is committed when it returns, so a crash of the game loses nothing already
// written; `save` makes what is written durable against power loss too.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbivore {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // Stores `value` unless the key already holds an integer at least as large, in one step
    // that another copy of the game writing the same file cannot split: a record only ever
    // goes up, whichever copy writes last. Returns whether `value` was stored; when it was
    // not, the key reads as the larger integer stored.
    virtual bool setIntIfGreater(std::string_view key, std::int32_t value) = 0;
    virtual void deleteKey(std::string_view key) = 0;

    // Flushes everything written so far to stable storage.
    virtual void save() = 0;

    using Value = std::variant<std::int32_t, float, std::string>;
    // Every stored key and value, in key order (for tools and the run summary).
    virtual std::vector<std::pair<std::string, Value>> entries() const = 0;
};

}  // namespace orbivore
