#pragma once
// --trace-writes FILE: a preference store that tells, in a file of its own, of every write
// as it starts and once it has returned, so a crash test that kills the game at a random
// moment knows what the game had been told was written, and what was under way.
//
// Each write gives two lines, written straight to the file (no buffer that a kill would
// lose):
//
//   begin set VetraScore int 430        # or real -12.5, text LoadExample
//   done
//   begin raise VetraScore 440          # setIntIfGreater
//   done stored                         # or: done kept
//   begin delete VetraScore
//   done
//   begin save
//   done
//   begin commit 2                      # a batch, its writes on the lines after, in
//   set Ember(Clone) int 7              #   order: set KEY TYPE VALUE or delete KEY
//   set money int 3500
//   done
//
// A batch's lines go to the file in one write, so the trace never holds part of one.
// Values are written in full: reals with as many digits as read back the same float, texts
// to the end of the line (the game's keys and texts hold no line breaks).

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace orbivore::app {

class TracedPreferenceStore final : public PreferenceStore {
public:
    // Appends to `traceFile`. If it cannot be opened, writes go on untraced.
    TracedPreferenceStore(std::unique_ptr<PreferenceStore> store, const std::string& traceFile);
    TracedPreferenceStore(const TracedPreferenceStore&) = delete;
    TracedPreferenceStore& operator=(const TracedPreferenceStore&) = delete;
    ~TracedPreferenceStore() override;

    bool opened() const { return descriptor_ >= 0; }

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const override {
        return store_->getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return store_->getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return store_->getString(key, fallback);
    }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool setIntIfGreater(std::string_view key, std::int32_t value) override;
    void deleteKey(std::string_view key) override;
    void commit(const PreferenceWrites& writes) override;
    void save() override;
    std::vector<std::pair<std::string, Value>> entries() const override { return store_->entries(); }

private:
    void line(std::string_view text);

    std::unique_ptr<PreferenceStore> store_;
    int descriptor_ = -1;
};

}  // namespace orbivore::app
