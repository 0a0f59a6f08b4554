#pragma once
// Reads a file whole: in one read when its size is known (a regular file), else piece by
// piece. The content files are read so at start-up, some thirty of them.

#include <filesystem>
#include <optional>
#include <string>

namespace orbivore::engine {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace orbivore::engine
