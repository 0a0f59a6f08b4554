#pragma once
// A saved screenshot read back for pixel checks.

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace orbivore::testing {

struct Rgb {
    int r, g, b;
};

class ScreenshotFile {
public:
    explicit ScreenshotFile(const std::filesystem::path& file) : surface_(IMG_Load(file.string().c_str())) {}
    ~ScreenshotFile() { SDL_FreeSurface(surface_); }
    ScreenshotFile(const ScreenshotFile&) = delete;
    ScreenshotFile& operator=(const ScreenshotFile&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Pixel at (x, y), counted from the top-left corner as image files are.
    Rgb at(int x, int y) const {
        Uint32 pixel = 0;
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        std::memcpy(&pixel, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    // How many pixels of the rectangle pass the test.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* surface_;
};

}  // namespace orbivore::testing
