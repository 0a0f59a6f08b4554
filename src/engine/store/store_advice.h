#pragma once
// What the log tells the player about a store file the game cannot write: why, and what to do.
// The preference store and the game services' records share the file, so they say it alike.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/preference_database.h"

namespace orbivore::engine {

// "cannot be written", "is locked by another program", ...: the rest of a sentence about the file.
std::string_view whyNotWritable(DatabaseFault fault);

// One or two sentences on what the player can do, ending in "restart the game". `status`, when
// known, tells a folder or other non-file at the file's path.
std::string adviceFor(DatabaseFault fault, const std::filesystem::path& file,
                      std::filesystem::file_status status = {});

}  // namespace orbivore::engine
