#include "desktop/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace orbivore::desktop {

namespace {

constexpr int kMaxSide = 4096;  // a picture drawn larger is stretched from this

bool isScalable(const Picture& picture) {
    std::string extension = picture.file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

}  // namespace

PictureCache::~PictureCache() {
    textures_.clear();
    // SDL_image sets up the libraries of the formats it meets (all of them, for a file it
    // cannot read) and keeps them until IMG_Quit. A later load sets them up again.
    IMG_Quit();
}

SurfaceHandle PictureCache::read(const Picture& picture, bool scalable, int width, int height) {
    if (!scalable) return SurfaceHandle(IMG_Load(picture.file.c_str()));
    SDL_RWops* file = SDL_RWFromFile(picture.file.c_str(), "rb");
    if (!file) return nullptr;
    // SDL_image leaks a little on a file that is no SVG at all, so that is told apart first.
    SurfaceHandle surface;
    if (IMG_isSVG(file))
        surface.reset(IMG_LoadSizedSVG_RW(file, width, height));
    else
        IMG_SetError("not an SVG file");
    SDL_RWclose(file);
    return surface;
}

SDL_Texture* PictureCache::texture(const Picture& picture, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::string file = picture.file.string();
    if (unreadable_.count(file)) return nullptr;
    const bool scalable = isScalable(picture);
    if (scalable) {
        width = std::min(width, kMaxSide);
        height = std::min(height, kMaxSide);
    }
    const auto key = scalable ? std::make_tuple(file, width, height) : std::make_tuple(file, 0, 0);
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture.get();
    }

    SurfaceHandle surface = read(picture, scalable, width, height);
    Entry entry;
    if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!entry.texture) {
        unreadable_.insert(file);
        problems_.push_back("The picture \"" + picture.name + "\" (" + file + ") could not be read (" +
                            IMG_GetError() + "); its images show a plain rectangle. Check the file.");
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.lastUsed = frame_;
    return textures_.emplace(key, std::move(entry)).first->second.texture.get();
}

void PictureCache::endFrame() {
    constexpr std::uint64_t kKeepFrames = 120;
    std::erase_if(textures_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    ++frame_;
}

}  // namespace orbivore::desktop
