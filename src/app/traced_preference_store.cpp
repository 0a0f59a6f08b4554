/*
 * Wraps a preference store and brackets each changing call between two trace lines. The methods
 * share one order: line() tells what is about to happen, the wrapped store does it, line() tells
 * the outcome. If the store throws, the outcome line is missing, just as after a kill.
 */
#include "app/traced_preference_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <type_traits>
#include <variant>

namespace orbivore::app {

// O_APPEND keeps the lines of earlier runs and puts new ones after them. A failed open leaves -1,
// which line() and the destructor check for.
TracedPreferenceStore::TracedPreferenceStore(std::unique_ptr<PreferenceStore> store,
                                             const std::string& traceFile)
    : store_(std::move(store)),
      descriptor_(::open(traceFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}

TracedPreferenceStore::~TracedPreferenceStore() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void TracedPreferenceStore::line(std::string_view text) {
    if (descriptor_ < 0) return;
    const std::string whole = std::string(text) + '\n';
    // One call per line: a kill can stop the game between lines, never inside one.
    const ssize_t ignored = ::write(descriptor_, whole.data(), whole.size());
    (void)ignored;
}

void TracedPreferenceStore::setInt(std::string_view key, std::int32_t value) {
    line(fmt::format("begin set {} int {}", key, value));
    store_->setInt(key, value);
    line("done");
}

void TracedPreferenceStore::setFloat(std::string_view key, float value) {
    line(fmt::format("begin set {} real {}", key, value));
    store_->setFloat(key, value);
    line("done");
}

void TracedPreferenceStore::setString(std::string_view key, std::string_view value) {
    line(fmt::format("begin set {} text {}", key, value));
    store_->setString(key, value);
    line("done");
}

// Whether the value is stored is known only after the call, so the outcome line carries the
// store's answer, and the caller gets the same one.
bool TracedPreferenceStore::setIntIfGreater(std::string_view key, std::int32_t value) {
    line(fmt::format("begin raise {} {}", key, value));
    const bool stored = store_->setIntIfGreater(key, value);
    line(stored ? "done stored" : "done kept");
    return stored;
}

void TracedPreferenceStore::deleteKey(std::string_view key) {
    line(fmt::format("begin delete {}", key));
    store_->deleteKey(key);
    line("done");
}

void TracedPreferenceStore::commit(const PreferenceWrites& writes) {
    // The count tells a reader how many lines belong to the batch: 2 writes make 3 lines. An empty
    // batch still gives "begin commit 0" and reaches the store.
    std::string batch = fmt::format("begin commit {}", writes.writes().size());
    for (const PreferenceWrites::Write& write : writes.writes()) {
        if (!write.value) {
            batch += fmt::format("\ndelete {}", write.key);
            continue;
        }
        std::visit(
            [&](const auto& value) {
                using Type = std::decay_t<decltype(value)>;
                // Whatever is neither int32 nor float is labelled text, so a further value type
                // needs its own case here.
                const char* type = std::is_same_v<Type, std::int32_t> ? "int"
                                   : std::is_same_v<Type, float>      ? "real"
                                                                      : "text";
                batch += fmt::format("\nset {} {} {}", write.key, type, value);
            },
            *write.value);
    }
    // Each entry brought its own leading line break, so line() adds just the last one.
    line(batch);
    store_->commit(writes);
    line("done");
}

void TracedPreferenceStore::save() {
    line("begin save");
    store_->save();
    line("done");
}

}  // namespace orbivore::app
