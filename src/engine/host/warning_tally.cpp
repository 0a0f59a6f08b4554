/*
 * Counts repeated log lines, keeping each different one once, in arrival order, up to kKeptLines.
 * indexOf_ maps a line to its position in entries_, which stays right because add only appends.
 */
#include "engine/host/warning_tally.h"

#include <fmt/format.h>

namespace orbivore::engine {

std::uint64_t WarningTally::add(std::string_view line) {
    if (const auto found = indexOf_.find(line); found != indexOf_.end())
        return ++entries_[found->second].count;
    if (entries_.size() >= kKeptLines) {
        // Zero tells FileLog::write that the line is not tracked, so it is written every time: 0
        // is never above kRepeatsWritten. One such line coming twice adds 2 here.
        ++unkept_;
        return 0;
    }
    indexOf_.emplace(std::string(line), entries_.size());
    entries_.push_back({std::string(line), 1});
    return 1;
}

std::vector<std::string> WarningTally::lines() const {
    std::vector<std::string> lines;
    // One more than the entries, for the closing line about unkept ones.
    lines.reserve(entries_.size() + 1);
    for (const Entry& entry : entries_) {
        lines.push_back(entry.count == 1 ? entry.line
                                         : fmt::format("{} (logged {} times)", entry.line, entry.count));
    }
    if (unkept_ > 0) {
        lines.push_back(
            fmt::format("... and {} more warnings, past the first {} different ones, not kept here; "
                        "the log file has them.",
                        unkept_, kKeptLines));
    }
    return lines;
}

std::vector<std::pair<std::string, std::uint64_t>> WarningTally::repeated() const {
    std::vector<std::pair<std::string, std::uint64_t>> repeated;
    for (const Entry& entry : entries_) {
        if (entry.count > 1) repeated.emplace_back(entry.line, entry.count);
    }
    return repeated;
}

}  // namespace orbivore::engine
