#pragma once
// Text labels as textures, through SDL_ttf and the DejaVu fonts.
//
// Each text is rendered once in white and kept; its colour is applied when it is drawn, so
// a label that fades or flashes does not make a new texture each frame. Texts not drawn for
// a while are freed, so a score that counts up does not pile up textures.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "desktop/sdl_handles.h"
#include "platform/widgets.h"

namespace orbivore::desktop {

enum class FontWeight { Regular, Bold };

class TextCache {
public:
    static inline const std::filesystem::path kFontFolder = "/usr/share/fonts/truetype/dejavu";

    explicit TextCache(SDL_Renderer& renderer, std::filesystem::path fontFolder = kFontFolder);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    // The text in white at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrapping) with
    // its lines aligned by `align`. Null for empty text, or when the font cannot be had
    // (then `problem()` says why).
    const Text* text(std::string_view text, int pixelSize, int wrapWidth, TextAlign align, FontWeight weight);
    void endFrame();

    const std::string& problem() const { return problem_; }
    std::size_t size() const { return texts_.size(); }

private:
    TTF_Font* font(int pixelSize, FontWeight weight);

    SDL_Renderer& renderer_;
    std::filesystem::path fontFolder_;
    bool ttfReady_ = false;
    std::string problem_;
    struct Font {
        FontHandle handle;
        int pixelSize = 0;  // the size it is set to now
    };
    std::map<FontWeight, Font> fonts_;
    std::map<std::tuple<std::string, int, int, TextAlign, FontWeight>, Text, std::less<>> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace orbivore::desktop
