#include "desktop/text_cache.h"

#include <algorithm>

namespace orbivore::desktop {

TextCache::TextCache(SDL_Renderer& renderer, std::filesystem::path fontFolder)
    : renderer_(renderer), fontFolder_(std::move(fontFolder)) {
    // SDL_ttf counts its initialisations; each cache holds one.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) problem_ = std::string("SDL_ttf did not start: ") + TTF_GetError();
}

TextCache::~TextCache() {
    texts_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, FontWeight weight) {
    if (!ttfReady_) return nullptr;
    auto [it, added] = fonts_.try_emplace(weight);
    Font& font = it->second;
    if (added) {
        const std::filesystem::path file =
            fontFolder_ / (weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        font.handle.reset(TTF_OpenFont(file.c_str(), pixelSize));
        font.pixelSize = pixelSize;
        if (!font.handle)
            problem_ = "Could not open the font " + file.string() + " (" + TTF_GetError() +
                       "). Install the package fonts-dejavu-core.";
    }
    if (!font.handle) return nullptr;
    // One face a weight, set to each size as it is asked for: a face opened for every size
    // would hold its own outlines, metrics and shaping plans.
    if (font.pixelSize != pixelSize) {
        if (TTF_SetFontSize(font.handle.get(), pixelSize) != 0) return nullptr;
        font.pixelSize = pixelSize;
    }
    return font.handle.get();
}

const TextCache::Text* TextCache::text(std::string_view text, int pixelSize, int wrapWidth, TextAlign align,
                                       FontWeight weight) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(wrapWidth, 0);
    auto key = std::make_tuple(std::string(text), pixelSize, wrapWidth, align, weight);
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }

    TTF_Font* typeface = font(pixelSize, weight);
    if (!typeface) return nullptr;
    TTF_SetFontWrappedAlign(typeface, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
    const std::string line(text);
    SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(
        typeface, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth)));
    if (!surface) return nullptr;
    Text entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    // Drawn at its own size on whole pixels, a text samples the same either way; filtered as
    // the pictures and the orb are, it asks llvmpipe for one kind of draw fewer.
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = frame_;
    return &texts_.emplace(std::move(key), std::move(entry)).first->second;
}

void TextCache::endFrame() {
    constexpr std::uint64_t kKeepFrames = 120;
    std::erase_if(texts_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    ++frame_;
}

}  // namespace orbivore::desktop
