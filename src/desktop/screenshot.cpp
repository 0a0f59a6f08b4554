/*
 * Copies the renderer's pixels into a surface in memory and writes that out as a PNG; a step that
 * fails ends the save with an Error naming the file. Picking a free file name is separate and
 * writes nothing.
 */
#include "desktop/screenshot.h"

#include <SDL_image.h>

#include <cstdio>
#include <system_error>

#include "desktop/sdl_handles.h"

namespace orbivore::desktop {

engine::Result<std::filesystem::path> saveScreenshot(SDL_Renderer& renderer,
                                                     const std::filesystem::path& file) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(&renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return engine::Error{"Screenshot " + file.string() + ": the window has no size to capture."};
    // The same pixel format as the read below, which copies straight into this memory using the
    // surface's pitch.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface) return engine::Error{std::string("Screenshot ") + file.string() + ": " + SDL_GetError()};
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) !=
        0)
        return engine::Error{"Screenshot " + file.string() + ": could not read the window (" +
                             SDL_GetError() + ")."};

    std::error_code error;
    // A bare file name has no folder to make, so error stays clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return engine::Error{"Screenshot " + file.string() + ": could not make its folder (" +
                             error.message() + "). Choose a folder you may write to."};
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        return engine::Error{"Screenshot " + file.string() + ": could not write the PNG (" + IMG_GetError() +
                             "). Choose a folder you may write to."};
    return file;
}

std::filesystem::path nextScreenshotFile(const std::filesystem::path& folder) {
    char name[32];
    for (int number = 1;; ++number) {
        // Pads to at least four digits; 10000 simply takes five, and the buffer holds the largest
        // int.
        std::snprintf(name, sizeof name, "screenshot-%04d.png", number);
        std::filesystem::path candidate = folder / name;
        std::error_code error;
        // A failed check counts as free, so an unreadable folder ends the loop instead of running
        // on.
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

}  // namespace orbivore::desktop
