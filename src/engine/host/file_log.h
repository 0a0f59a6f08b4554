#pragma once
// Log implementations: FileLog for the game (standard error plus a log file) and
// MemoryLog for tests. Both keep the warning and error lines so the headless runner can
// print them in its summary. Both take lines from any thread (an ad network's callback, a
// clip made in the background): each line is written whole, to the file and to standard
// error in the same order, under one lock.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace orbivore::engine {

// "info", "warning" or "error": the tag that starts each written line.
std::string_view levelName(LogLevel level);

class FileLog final : public Log {
public:
    // A log file larger than this at start-up is moved to <file>.1 first.
    static constexpr std::uintmax_t kRotateBytes = 1 << 20;

    enum class Echo { ToStandardError, Silent };

    // Appends to `file`, creating its folder if needed. If the file cannot be opened the
    // log still works, writing to standard error only (and saying so once).
    explicit FileLog(const std::filesystem::path& file, Echo echo = Echo::ToStandardError);

    void write(LogLevel level, std::string_view line) override;

    // Warning and error lines, oldest first, without the level tag: a copy, as another
    // thread may be adding one.
    std::vector<std::string> warnings() const;
    bool writesToFile() const;

private:
    mutable std::mutex mutex_;
    std::ofstream file_;
    Echo echo_;
    std::vector<std::string> warnings_;
};

// Records warning and error lines and prints nothing.
class MemoryLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override;

    std::vector<std::string> warnings() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> warnings_;
};

}  // namespace orbivore::engine
