/*
 * Names replay files, writes them so that a file appears under its name complete or not at all,
 * and deletes old ones. replayStem builds a stem whose text order is time order;
 * ReplayFolder::write adds the extension and, where the name is taken, a copy number. prune relies
 * on both: it sorts names instead of asking for file times, and knows a scored round by the mark
 * in its stem.
 */
#include "app/replay/replay_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "app/replay/replay_format.h"

namespace orbivore::app {

namespace {

constexpr std::string_view kScoredMark = "-scored";

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure too, since retrying it could loop forever.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool isReplayFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The strict comparison leaves out a file named by the extension alone. Temporaries are left
    // out as well, since they end in mkstemp's letters.
    return name.size() > kReplayExtension.size() && name.ends_with(kReplayExtension);
}

}  // namespace

std::string replayStem(std::int64_t sessionStartMs, std::uint32_t round, std::string_view scene,
                       bool scored) {
    std::string name;
    // A dash becomes an underscore as well, so a scene's name cannot bring "-scored" into the stem
    // and keep its replay from pruning.
    for (char c : scene.substr(0, 40)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name += plain ? c : '_';
    }
    // In UTC, so the names of one machine sort the same in every time zone.
    const std::int64_t seconds = sessionStartMs >= 0 ? sessionStartMs / 1000 : (sessionStartMs - 999) / 1000;
    // The seconds are rounded down before 1970 too: -1 ms gives second -1 and 999 ms, not a
    // negative millisecond part.
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}-r{:05}-{}{}", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                       sessionStartMs - seconds * 1000, round, name.empty() ? "scene" : name,
                       scored ? kScoredMark : "");
}

std::optional<std::string> ReplayFolder::write(const std::string& stem, std::string_view bytes) {
    const auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (!failureLogged_) {
            failureLogged_ = true;
            log_.warning(fmt::format(
                "Replays cannot be written to {} ({}); the rounds of this session are not kept for playing "
                "back. Make the folder writable, or give another data folder with --data-dir.",
                folder_.string(), why));
        }
        return std::nullopt;
    };
    std::error_code problem;
    std::filesystem::create_directories(folder_, problem);
    if (problem) return fail(problem.message());
    // Written whole beside the target, then linked to its name, which fails rather than
    // replacing a file that has it: a crash leaves no half replay under a replay's name.
    std::string temporary = (folder_ / (stem + ".tmp-XXXXXX")).string();
    const int file = ::mkstemp(temporary.data());
    if (file < 0) return fail(std::strerror(errno));
    // mkstemp opens the file to its owner alone, so the mode is widened before the file gets its
    // final name.
    const bool written = ::fchmod(file, 0644) == 0 && writeAll(file, bytes);
    const bool closed = ::close(file) == 0;
    std::optional<std::string> name;
    if (written && closed) {
        for (int copy = 1; copy < 1000 && !name; ++copy) {
            const std::string candidate =
                (copy == 1 ? stem : fmt::format("{}-{}", stem, copy)) + std::string(kReplayExtension);
            if (::link(temporary.c_str(), (folder_ / candidate).c_str()) == 0) {
                name = candidate;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    // Taken before the removal below, which may change errno.
    const int why = errno;
    std::filesystem::remove(temporary, problem);
    if (!name) return fail(written && closed ? std::strerror(why) : "writing the file failed");
    return name;
}

void ReplayFolder::prune(const std::set<std::string>& kept) {
    std::error_code problem;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder_, problem), end; !problem && it != end;
         it.increment(problem))
        if (isReplayFile(it->path())) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), std::greater<>());
    // Scored and kept replays among the newest 50 use up places there; they are not counted on
    // top.
    for (std::size_t i = kKeptReplays; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string_view stem(name.data(), name.size() - kReplayExtension.size());
        // Searched for in the whole stem, as a copy number may follow the mark: "...-scored-2".
        if (kept.count(name) || stem.find(kScoredMark) != std::string_view::npos) continue;
        std::filesystem::remove(folder_ / name, problem);
    }
}

}  // namespace orbivore::app
