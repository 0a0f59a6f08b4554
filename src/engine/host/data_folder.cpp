#include "engine/host/data_folder.h"

#include <cstdlib>
#include <utility>

namespace orbivore::engine {

namespace {

std::optional<std::string> environmentVariable(const char* name) {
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
    return fileName.starts_with(kStoreFileName) || fileName.starts_with(kLogFileName);
}

}  // namespace orbivore::engine
