/*
 * Picks the data folder from an override or the environment, then proves by trial that a file can
 * be made in it. Picking only builds a path; prepareDataFolder alone touches the disk. The
 * two-argument resolveDataFolder takes the environment as a value, so its result depends on
 * nothing but its arguments.
 */
#include "engine/host/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace orbivore::engine {

namespace {

std::optional<std::string> environmentVariable(const char* name) {
    // Copied into a string, as a later change to the environment may overwrite what getenv points
    // to.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::fromProcess() {
    return {environmentVariable("XDG_DATA_HOME"), environmentVariable("HOME")};
}

std::filesystem::path resolveDataFolder(std::optional<std::filesystem::path> overrideDir,
                                        const DataFolderEnvironment& environment) {
    if (overrideDir) return std::move(*overrideDir);
    if (environment.xdgDataHome && !environment.xdgDataHome->empty()) {
        const std::filesystem::path xdgDataHome(*environment.xdgDataHome);
        // A relative value falls through to HOME: "data" with HOME "/home/p" gives
        // "/home/p/.local/share/orbivore".
        if (xdgDataHome.is_absolute()) return xdgDataHome / "orbivore";
    }
    if (environment.home && !environment.home->empty()) {
        return std::filesystem::path(*environment.home) / ".local" / "share" / "orbivore";
    }
    return std::filesystem::path(".") / "orbivore-data";
}

std::filesystem::path resolveDataFolder(std::optional<std::filesystem::path> overrideDir) {
    return resolveDataFolder(std::move(overrideDir), DataFolderEnvironment::fromProcess());
}

bool isGameOwnFile(std::string_view fileName) {
    // Matching by prefix covers names such as "prefs.db-journal" and "orbivore.log.1", and equally
    // an unrelated "prefs.db2".
    return fileName.starts_with(kStoreFileName) || fileName.starts_with(kLogFileName);
}

Result<void> prepareDataFolder(const std::filesystem::path& folder) {
    constexpr std::string_view advice =
        "the game keeps the records, settings and key bindings there. Make it writable, or give another "
        "folder with --data-dir.";
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    if (problem) {
        return Error{fmt::format("the data folder {} does not exist and cannot be made ({}); {}",
                                 folder.string(), problem.message(), advice)};
    }
    if (!std::filesystem::is_directory(folder, problem)) {
        return Error{fmt::format("the data folder {} is not a folder; {}", folder.string(), advice)};
    }
    std::string probe = (folder / ".orbivore-write-test-XXXXXX").string();
    // mkstemp fills in the X's within probe itself, choosing a name no file has yet, so no
    // existing file is touched and unlink below gets the real name.
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) {
        return Error{fmt::format("the data folder {} cannot be written ({}); {}", folder.string(),
                                 std::strerror(errno), advice)};
    }
    close(descriptor);
    unlink(probe.c_str());
    return {};
}

}  // namespace orbivore::engine
