/*
 * Turns a database fault into wording for the player. The advice depends first on what is at the
 * path and then on the fault, while the reason a file is not writable goes by the fault alone.
 * Both fall back to a general phrase when a fault has none of its own.
 */
#include "engine/store/store_advice.h"

#include <fmt/format.h>

namespace orbivore::engine {

std::string adviceFor(DatabaseFault fault, const std::filesystem::path& file,
                      std::filesystem::file_status status) {
    // A status left at its default has type none, for which exists() is false, so the fault
    // decides. With a directory at the path, even a ReadOnly fault gets the "is not a file"
    // advice, since making it writable would not help.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_symlink(status)) {
        return fmt::format("{} is not a file; move it away, then restart the game.", file.string());
    }
    const std::string folder = file.parent_path().string();
    switch (fault) {
        case DatabaseFault::Damaged:
            return fmt::format(
                "Make the folder {} writable so that the game can move the file aside, or move it away "
                "yourself, then restart the game.",
                folder);
        case DatabaseFault::ReadOnly:
            return fmt::format("Make the file and its folder {} writable, then restart the game.", folder);
        case DatabaseFault::InUse:
            return "Close the program that holds it locked, probably another copy of the game, then restart "
                   "the game.";
        case DatabaseFault::Unavailable:
            break;
    }
    return fmt::format(
        "Check that the folder {} exists, is writable and has free space, then restart the game.", folder);
}

std::string_view whyNotWritable(DatabaseFault fault) {
    switch (fault) {
        case DatabaseFault::ReadOnly:
            return "cannot be written";
        case DatabaseFault::InUse:
            return "is locked by another program";
        case DatabaseFault::Damaged:
        case DatabaseFault::Unavailable:
            break;
    }
    return "could not be opened for writing";
}

}  // namespace orbivore::engine
