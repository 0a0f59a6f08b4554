#pragma once
// Screenshots: what the renderer holds now, saved as a PNG.

#include <SDL.h>

#include <filesystem>

#include "engine/result.h"

namespace orbivore::desktop {

// Reads back what was drawn (opaque: a window has no see-through pixels) since the last present and saves it
// to `file` as a PNG, making the folder if needed. Call it after drawing and before presenting: after a
// present the renderer's contents are undefined.
engine::Result<std::filesystem::path> saveScreenshot(SDL_Renderer& renderer,
                                                     const std::filesystem::path& file);

// The first free name screenshot-0001.png, screenshot-0002.png, ... in `folder`.
std::filesystem::path nextScreenshotFile(const std::filesystem::path& folder);

}  // namespace orbivore::desktop
