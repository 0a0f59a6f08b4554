#pragma once
// The digest of a content folder: every file under it, by its path inside the folder and
// its bytes. A replay keeps the one it was played with, since the same input plays another
// game on other scenes, templates, pictures (their sizes bound the play field) or clips.

#include <filesystem>

#include "app/replay/sha256.h"

namespace orbivore::app {

Sha256 contentDigest(const std::filesystem::path& contentFolder);

}  // namespace orbivore::app
