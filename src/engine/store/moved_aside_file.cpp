/*
 * Renames a damaged file to a time-stamped name beside it and takes its -wal and -shm companions
 * along. A name free for all three is found before anything moves; then the main file goes, then
 * each companion that exists. An error about a companion therefore comes when the main file has
 * already moved.
 */
#include "engine/store/moved_aside_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <string_view>
#include <system_error>

namespace orbivore::engine {

namespace {

constexpr std::array<std::string_view, 2> companionSuffixes{"-wal", "-shm"};
constexpr int maximumAttempts = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    // Appending with += keeps the suffix in the file name, where / would start a new path
    // component.
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// True when neither the name nor its companions are in use.
bool freeName(const std::filesystem::path& candidate) {
    if (taken(candidate)) return false;
    // Companions are checked too because rename replaces an existing file, and a log left from an
    // earlier move would be lost.
    for (std::string_view suffix : companionSuffixes) {
        if (taken(withSuffix(candidate, suffix))) return false;
    }
    return true;
}

}  // namespace

Result<std::filesystem::path> moveAsideDamagedFile(const std::filesystem::path& file,
                                                   std::chrono::system_clock::time_point now) {
    const std::string stamp =
        fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
    const std::filesystem::path base = withSuffix(file, ".corrupt-" + stamp);

    std::filesystem::path target;
    // Tries the bare stamped name, then -2, -3 and so on up to -1000, since two moves within one
    // second share a stamp. An empty `target` means none was free.
    for (int attempt = 1; attempt <= maximumAttempts && target.empty(); ++attempt) {
        const std::filesystem::path candidate =
            attempt == 1 ? base : withSuffix(base, fmt::format("-{}", attempt));
        if (freeName(candidate)) target = candidate;
    }
    if (target.empty()) {
        return Error{
            fmt::format("no free name like {} is left; delete old moved-aside files", base.string())};
    }

    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) return Error{fmt::format("could not rename it to {}: {}", target.string(), error.message())};

    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!taken(companion)) continue;
        // The companion keeps its suffix after the new name, because SQLite finds a database's log
        // by that name and the log may hold commits not yet in the main file.
        std::filesystem::rename(companion, withSuffix(target, suffix), error);
        if (error) {
            return Error{fmt::format("moved the file to {} but could not move {}: {}", target.string(),
                                     companion.string(), error.message())};
        }
    }
    return target;
}

}  // namespace orbivore::engine
