#include "engine/host/file_log.h"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

namespace orbivore::engine {

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

FileLog::FileLog(const std::filesystem::path& file, Echo echo) : echo_(echo) {
    std::error_code ignored;  // A failure shows up as the file not opening, reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Every run appends; past a size the old lines move to <file>.1, so the log stays small.
    if (std::filesystem::file_size(file, ignored) > kRotateBytes && !ignored) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ignored);
    }
    file_.open(file, std::ios::out | std::ios::app);
    if (!file_.is_open()) {
        warning(
            fmt::format("Could not open the log file {}; logging to standard error only. Check that "
                        "the folder exists and is writable.",
                        file.string()));
    }
}

void FileLog::write(LogLevel level, std::string_view line) {
    const std::string_view tag = levelName(level);
    std::lock_guard lock(mutex_);
    if (echo_ == Echo::ToStandardError) fmt::print(stderr, "[{}] {}\n", tag, line);
    if (file_.is_open()) {
        // Flushed per line so the last lines before a crash reach the file.
        file_ << '[' << tag << "] " << line << '\n' << std::flush;
    }
    if (level != LogLevel::Info) warnings_.emplace_back(line);
}

std::vector<std::string> FileLog::warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
}

bool FileLog::writesToFile() const {
    std::lock_guard lock(mutex_);
    return file_.is_open();
}

void MemoryLog::write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (level != LogLevel::Info) warnings_.emplace_back(line);
}

std::vector<std::string> MemoryLog::warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
}

}  // namespace orbivore::engine
