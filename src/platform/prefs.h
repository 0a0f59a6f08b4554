#pragma once
// The preference store: integer, real and text values by key that survive restarts.
//
// A missing key, or a key stored with another type, yields the caller's default.
// Every write is committed when it returns, so a crash of the game loses nothing already
// written; `save` makes what is written durable against power loss too.
//
// Writes that belong together (coins spent and the skin they bought) go in one
// `PreferenceWrites` batch: `commit` stores all of them or none, so a crash between them
// never leaves half a purchase on disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orbivore {

// Writes collected to be committed together, in order (a later write to a key wins).
class PreferenceWrites {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Write {
        std::string key;
        std::optional<Value> value;  // none: the key is deleted
    };

    PreferenceWrites& setInt(std::string_view key, std::int32_t value) { return add(key, value); }
    PreferenceWrites& setFloat(std::string_view key, float value) { return add(key, value); }
    PreferenceWrites& setString(std::string_view key, std::string_view value) {
        return add(key, std::string(value));
    }
    PreferenceWrites& deleteKey(std::string_view key) { return add(key, std::nullopt); }

    const std::vector<Write>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }

private:
    PreferenceWrites& add(std::string_view key, std::optional<Value> value) {
        writes_.push_back({std::string(key), std::move(value)});
        return *this;
    }
    std::vector<Write> writes_;
};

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

    // Stores every write of the batch as one transaction: after a crash at any moment the
    // file holds all of them or none. Like a single write, it is committed when it returns;
    // a batch the file refuses is logged and holds for the session, all of it.
    virtual void commit(const PreferenceWrites& writes) = 0;

    // Flushes everything written so far to stable storage.
    virtual void save() = 0;

    using Value = PreferenceWrites::Value;
    // Every stored key and value, in key order (for tools and the run summary).
    virtual std::vector<std::pair<std::string, Value>> entries() const = 0;
};

}  // namespace orbivore
