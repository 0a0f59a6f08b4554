/*
 * Turns fills into one growing list of vertices and indices, which flush() hands to SDL in a
 * single call. Textured draws go to SDL at once, so they flush first; otherwise shapes painted
 * earlier would land on top of them. Whoever fills last must flush, or the triangles wait for a
 * later call.
 */
#include "desktop/painter.h"

#include <cmath>

namespace orbivore::desktop {

namespace {
// Clamping comes first so that the rounded value fits in eight bits: 0.5 gives 127.5 and so 128,
// 1.7 gives 255.
Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(clamp01(value) * 255.0f));
}
}  // namespace

SDL_Color toSdlColor(const Color& color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Painter::Painter(SDL_Renderer& renderer, bool snapToPixels) : renderer_(renderer), snap_(snapToPixels) {}

SDL_FPoint Painter::place(SDL_FPoint point) const {
    if (!snap_) return point;
    return {std::round(point.x), std::round(point.y)};
}

void Painter::fill(std::span<const SDL_FPoint> points, std::span<const int> indices, SDL_Color color) {
    if (color.a == 0 || indices.empty()) return;
    // Taken before the new points go in: with 4 vertices batched, the indices 0, 1, 2 become 4, 5,
    // 6.
    const int base = static_cast<int>(vertices_.size());
    for (SDL_FPoint point : points)
        vertices_.push_back({place(point), color, {0, 0}});
    for (int index : indices)
        indices_.push_back(base + index);
}

void Painter::fillRect(const SDL_FRect& rect, SDL_Color color) {
    const std::array<SDL_FPoint, 4> corners{{{rect.x, rect.y},
                                             {rect.x + rect.w, rect.y},
                                             {rect.x + rect.w, rect.y + rect.h},
                                             {rect.x, rect.y + rect.h}}};
    constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    fill(corners, kQuad, color);
}

void Painter::texture(SDL_Texture& texture, const std::array<SDL_FPoint, 4>& corners, SDL_Color color) {
    if (color.a == 0) return;
    flush();
    constexpr std::array<SDL_FPoint, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    std::array<SDL_Vertex, 4> quad;
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = {place(corners[i]), color, kUv[i]};
    constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, &texture, quad.data(), 4, kQuad.data(), 6);
}

void Painter::texture(SDL_Texture& texture, const SDL_FRect& rect, SDL_Color color) {
    if (color.a == 0) return;
    flush();
    // Both corners are snapped, not the size, so rectangles sharing an edge still meet: x 0.4 and
    // width 10.3 span 0 to 11.
    const SDL_FPoint low = place({rect.x, rect.y});
    const SDL_FPoint high = place({rect.x + rect.w, rect.y + rect.h});
    const SDL_FRect placed{low.x, low.y, high.x - low.x, high.y - low.y};
    SDL_SetTextureColorMod(&texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(&texture, color.a);
    SDL_RenderCopyF(&renderer_, &texture, nullptr, &placed);
}

void Painter::flush() {
    if (!indices_.empty())
        SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace orbivore::desktop
