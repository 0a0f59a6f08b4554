#pragma once
// The content's pictures as textures, through SDL2_image.
//
// An SVG picture is drawn at the size it is shown, so it stays sharp at any size; other
// pictures (PNG) are read once and scaled. Pictures not drawn for a while are freed. A
// picture that cannot be read is tried once: problems() then says why, and the image shows
// a plain rectangle instead.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/sdl_handles.h"
#include "platform/render.h"

namespace orbivore::desktop {

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer& renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // `picture` for drawing `width` × `height` pixels; null when it cannot be read.
    SDL_Texture* texture(const Picture& picture, int width, int height);
    void endFrame();

    // What went wrong since the last call, one line per picture.
    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        TextureHandle texture;
        std::uint64_t lastUsed = 0;
    };
    SurfaceHandle read(const Picture& picture, bool scalable, int width, int height);

    SDL_Renderer& renderer_;
    // By file, then width and height (0 for pictures read at their own size).
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string> unreadable_;
    std::vector<std::string> problems_;
    std::uint64_t frame_ = 0;
};

}  // namespace orbivore::desktop
