#pragma once
// Where the game keeps its preference store and log file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace orbivore::engine {

// The files the game itself keeps in the data folder. Plain text files of the game's content
// (the key bindings file, say) may never take their names: Application refuses them.
inline constexpr std::string_view kStoreFileName = "prefs.db";
inline constexpr std::string_view kLogFileName = "orbivore.log";

// True when `fileName` is one of those files or belongs to them (the store's journal files,
// the log moved aside, a damaged store moved aside).
bool isGameOwnFile(std::string_view fileName);

// The environment variables the data folder depends on; unset ones are empty optionals.
struct DataFolderEnvironment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;

    // Reads XDG_DATA_HOME and HOME of this process.
    static DataFolderEnvironment fromProcess();
};

// The override if given; else $XDG_DATA_HOME/orbivore when that is an absolute path (the
// XDG convention says to ignore relative ones); else $HOME/.local/share/orbivore; else
// "./orbivore-data". Creates nothing.
std::filesystem::path resolveDataFolder(std::optional<std::filesystem::path> overrideDir,
                                        const DataFolderEnvironment& environment);

// Same, reading the environment of this process.
std::filesystem::path resolveDataFolder(std::optional<std::filesystem::path> overrideDir);

// Makes the folder if it is missing and proves that the game can write in it, by making and
// removing a file there (as root, permission bits prove nothing; a read-only file system
// does). A folder that cannot be made or written gives a message naming it, why, and what
// to do: a game that could keep none of the player's records should not start.
Result<void> prepareDataFolder(const std::filesystem::path& folder);

}  // namespace orbivore::engine
