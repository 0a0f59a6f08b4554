#pragma once
// Log implementations: FileLog for the game (standard error plus a log file) and
// MemoryLog for tests. Both keep the warning and error lines so the headless runner can
// print them in its summary. Neither is thread safe: write from the game thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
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

    // Warning and error lines, oldest first, without the level tag.
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool writesToFile() const { return file_.is_open(); }

private:
    std::ofstream file_;
    Echo echo_;
    std::vector<std::string> warnings_;
};

// Records warning and error lines and prints nothing.
class MemoryLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override;

    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::vector<std::string> warnings_;
};

}  // namespace orbivore::engine
