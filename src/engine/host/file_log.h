#pragma once
// Log implementations: FileLog for the game (standard error plus a log file) and
// MemoryLog for tests. Both keep the warning and error lines so the headless runner can
// print them in its summary. Both take lines from any thread (an ad network's callback, a
// clip made in the background): FileLog writes each line whole, to the file and to standard
// error in the same order, under one lock.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/warning_tally.h"
#include "platform/log.h"

namespace orbivore::engine {

// "info", "warning" or "error": the tag that starts each written line.
std::string_view levelName(LogLevel level);

class FileLog final : public Log {
public:
    // Past this size the log file moves to <file>.1 (replacing an older one) and a fresh
    // one starts: at start-up, and whenever a run writes that much.
    static constexpr std::uintmax_t kRotateBytes = 1 << 20;
    // A warning or error line that comes again is written this many times at most; later
    // copies are only counted, and the count is written when the log closes.
    static constexpr std::uint64_t kRepeatsWritten = 3;

    enum class Echo { ToStandardError, Silent };

    // Appends to `file`, creating its folder if needed. If the file cannot be opened the
    // log still works, writing to standard error only (and saying so once).
    explicit FileLog(const std::filesystem::path& file, Echo echo = Echo::ToStandardError);
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;
    // Writes how often each line written only kRepeatsWritten times came in all.
    ~FileLog() override;

    void write(LogLevel level, std::string_view line) override;

    // The warning and error lines, each once in the order they first came, with their
    // counts (WarningTally::lines), without the level tag.
    std::vector<std::string> warnings() const;
    bool writesToFile() const;

private:
    void writeLine(std::string_view tag, std::string_view line);  // with mutex_ held
    void rotate();

    std::filesystem::path path_;
    Echo echo_;
    mutable std::mutex mutex_;
    std::ofstream file_;
    std::uintmax_t fileBytes_ = 0;  // in the file since it was opened or last rotated
    bool fileFailing_ = false;      // the last write to the file failed (a full disk)
    WarningTally warnings_;
};

// Records warning and error lines and prints nothing.
class MemoryLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override;

    // A copy, as another thread may be adding a line.
    std::vector<std::string> warnings() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> warnings_;
};

}  // namespace orbivore::engine
