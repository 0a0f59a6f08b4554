#pragma once
// Sends coloured and textured triangles to SDL, in SDL's pixels (origin top-left),
// batching the untextured ones into as few calls as possible.
//
// SDL's software rasteriser truncates sub-pixel vertex positions unevenly, which shifts
// edges by up to a pixel. With whole-pixel vertices it fills exactly the pixels whose
// centres lie inside, as the graphics card does at any position; so on the software
// renderer every vertex is snapped to whole pixels.

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "platform/math.h"

namespace orbivore::desktop {

SDL_Color toSdlColor(const Color& color);

class Painter {
public:
    Painter(SDL_Renderer& renderer, bool snapToPixels);

    // Triangles of one colour; `indices` point into `points`.
    void fill(std::span<const SDL_FPoint> points, std::span<const int> indices, SDL_Color color);
    void fillRect(const SDL_FRect& rect, SDL_Color color);
    // A whole texture over a quad; corners go top-left, top-right, bottom-right,
    // bottom-left of the texture. The colour tints it.
    void texture(SDL_Texture& texture, const std::array<SDL_FPoint, 4>& corners, SDL_Color color);
    // A whole texture over an upright rectangle, tinted by the colour. The same pixels as
    // texture() over its corners, but SDL copies it straight (a plain blit when the sizes
    // match), which the software renderer does far faster than triangles.
    void texture(SDL_Texture& texture, const SDL_FRect& rect, SDL_Color color);
    // Draws what is batched. Needed before anything else draws into the renderer.
    void flush();

    SDL_Renderer& renderer() const { return renderer_; }

private:
    SDL_FPoint place(SDL_FPoint point) const;

    SDL_Renderer& renderer_;
    bool snap_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace orbivore::desktop
