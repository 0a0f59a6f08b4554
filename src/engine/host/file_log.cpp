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

FileLog::FileLog(const std::filesystem::path& file, Echo echo) : path_(file), echo_(echo) {
    std::error_code ignored;  // A failure shows up as the file not opening, reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Every run appends; past a size the old lines move to <file>.1, so the log stays small.
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    if (!ignored && size > kRotateBytes) {
        rotate();
    } else {
        file_.open(file, std::ios::out | std::ios::app);
        fileBytes_ = ignored ? 0 : size;
    }
    if (!file_.is_open()) {
        warning(
            fmt::format("Could not open the log file {}; logging to standard error only. Check that "
                        "the folder exists and is writable.",
                        file.string()));
    }
}

FileLog::~FileLog() {
    const std::lock_guard lock(mutex_);
    for (const auto& [line, count] : warnings_.repeated()) {
        if (count <= kRepeatsWritten) continue;
        writeLine(
            levelName(LogLevel::Info),
            fmt::format("Logged {} times in all (the first {} are above): {}", count, kRepeatsWritten, line));
    }
}

void FileLog::write(LogLevel level, std::string_view line) {
    const std::lock_guard lock(mutex_);
    if (level != LogLevel::Info && warnings_.add(line) > kRepeatsWritten) return;
    writeLine(levelName(level), line);
}

void FileLog::writeLine(std::string_view tag, std::string_view line) {
    if (echo_ == Echo::ToStandardError) fmt::print(stderr, "[{}] {}\n", tag, line);
    if (!file_.is_open()) return;
    // Flushed per line so the last lines before a crash reach the file.
    file_ << '[' << tag << "] " << line << '\n' << std::flush;
    if (!file_) {
        // A full disk: the line is lost from the file (standard error has it), and the next
        // line tries again, once the disk may have room.
        if (!fileFailing_ && echo_ == Echo::ToStandardError) {
            fmt::print(stderr, "[error] Could not write to the log file {}; check the free disk space.\n",
                       path_.string());
        }
        fileFailing_ = true;
        file_.clear();
        return;
    }
    fileFailing_ = false;
    fileBytes_ += tag.size() + line.size() + 4;
    if (fileBytes_ > kRotateBytes) rotate();
}

void FileLog::rotate() {
    if (file_.is_open()) file_.close();
    std::filesystem::path previous = path_;
    previous += ".1";
    // Should the rename fail, the file goes on growing, and the next try comes after as many
    // bytes again.
    std::error_code ignored;
    std::filesystem::rename(path_, previous, ignored);
    file_.open(path_, std::ios::out | std::ios::app);
    fileBytes_ = 0;
}

std::vector<std::string> FileLog::warnings() const {
    const std::lock_guard lock(mutex_);
    return warnings_.lines();
}

bool FileLog::writesToFile() const {
    const std::lock_guard lock(mutex_);
    return file_.is_open();
}

void MemoryLog::write(LogLevel level, std::string_view line) {
    const std::lock_guard lock(mutex_);
    if (level != LogLevel::Info) warnings_.emplace_back(line);
}

std::vector<std::string> MemoryLog::warnings() const {
    const std::lock_guard lock(mutex_);
    return warnings_;
}

}  // namespace orbivore::engine
