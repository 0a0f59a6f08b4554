/*
 * Turns laid-out ad overlays into painter calls. Each overlay is drawn fills first, then texts,
 * then buttons, and a later overlay covers an earlier one. Rectangles arrive with y growing upward
 * from the bottom of the screen, while the painter counts downward from the top, so both helpers
 * flip y with `screenHeight`. The point and index lists are members only to reuse their memory;
 * each rounded shape refills them.
 */
#include "desktop/ad_overlay_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbivore::desktop {

namespace {

constexpr int kCornerSteps = 8;  // segments of each rounded corner

// As the interface's buttons: lighter under the pointer, darker while held, faded when
// they cannot be pressed.
Color buttonTint(const Color& color, const engine::AdButton& button) {
    // The order decides which state wins: an unusable button ignores the pointer, and a held one
    // shows as pressed although it is also hovered.
    if (!button.usable) return {color.r, color.g, color.b, color.a * 0.45f};
    if (button.pressed) return {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a};
    if (button.hovered) return lerp(color, Color{1, 1, 1, color.a}, 0.25f);
    return color;
}

}  // namespace

void AdOverlayPainter::draw(std::span<const engine::AdOverlay> overlays, float screenHeight) {
    for (const engine::AdOverlay& overlay : overlays) {
        for (const engine::AdFill& fill : overlay.fills)
            fillRounded(fill.rect, fill.cornerRadius, fill.color, screenHeight);
        for (const engine::AdText& text : overlay.texts)
            write(text, screenHeight);
        for (const engine::AdButton& button : overlay.buttons) {
            fillRounded(button.rect, 12, buttonTint(button.color, button), screenHeight);
            // buttonTint fades only the button's face, so the label needs a fade of its own.
            const Color label = button.usable ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.55f};
            write({button.label, button.rect, button.fontSize, label}, screenHeight);
        }
    }
    painter_.flush();
}

void AdOverlayPainter::fillRounded(const ScreenRect& rect, float cornerRadius, const Color& color,
                                   float screenHeight) {
    const float width = rect.max.x - rect.min.x;
    const float height = rect.max.y - rect.min.y;
    if (width <= 0 || height <= 0 || color.a <= 0) return;
    const SDL_Color tint = toSdlColor(color);
    // Held to half the shorter side so that opposite corners cannot overlap: a 100 by 20 button
    // asking for 12 gets 10.
    const float radius = std::min(cornerRadius, std::min(width, height) * 0.5f);
    if (radius < 0.5f) {
        // The upper edge `max.y` becomes the top: on a screen 720 high, a `max.y` of 700 lands at
        // 20.
        painter_.fillRect({rect.min.x, screenHeight - rect.max.y, width, height}, tint);
        return;
    }
    // A rounded rectangle is convex: a fan from its centre over its outline.
    const SDL_FPoint centre{(rect.min.x + rect.max.x) * 0.5f,
                            screenHeight - (rect.min.y + rect.max.y) * 0.5f};
    points_.assign(1, centre);
    const float left = rect.min.x + radius, right = rect.max.x - radius;
    const float top = screenHeight - rect.max.y + radius, bottom = screenHeight - rect.min.y - radius;
    // The centres of the corner arcs, ordered to match the quarter turns below. With y pointing
    // down, angles from 0 to a quarter turn sweep from right to bottom, so the lower right corner
    // comes first.
    const std::array<SDL_FPoint, 4> corners{{{right, bottom}, {left, bottom}, {left, top}, {right, top}}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, giving 9 points a corner; the straight edges are
        // simply the gaps between one arc's last point and the next one's first.
        for (int step = 0; step <= kCornerSteps; ++step) {
            const float angle =
                kPi * 0.5f * (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps);
            const SDL_FPoint at = corners[static_cast<std::size_t>(corner)];
            points_.push_back({at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)});
        }
    }
    // Leaves out the centre at index 0: 37 points make an outline of 36.
    const int outline = static_cast<int>(points_.size()) - 1;
    indices_.clear();
    for (int i = 0; i < outline; ++i) {
        indices_.push_back(0);
        indices_.push_back(1 + i);
        // The remainder closes the fan: for the last `i`, 35, the triangle is 0, 36, 1.
        indices_.push_back(1 + (i + 1) % outline);
    }
    painter_.fill(points_, indices_, tint);
}

void AdOverlayPainter::write(const engine::AdText& text, float screenHeight) {
    const float width = text.rect.max.x - text.rect.min.x;
    const float height = text.rect.max.y - text.rect.min.y;
    const FontWeight weight = text.fontSize >= 28 ? FontWeight::Bold : FontWeight::Regular;
    const TextCache::Text* drawn = text_.text(text.text, static_cast<int>(std::lround(text.fontSize)),
                                              static_cast<int>(std::lround(width)), text.align, weight);
    if (!drawn) return;
    const auto textWidth = static_cast<float>(drawn->width);
    const auto textHeight = static_cast<float>(drawn->height);
    float left = text.rect.min.x;
    // Text wider than its rectangle gives a negative shift and sticks out equally on both sides.
    if (text.align == TextAlign::Center) left += (width - textWidth) * 0.5f;
    if (text.align == TextAlign::Right) left = text.rect.max.x - textWidth;
    const float top = screenHeight - text.rect.max.y + (height - textHeight) * 0.5f;
    // Whole-pixel positions keep the rendered glyphs from being blurred between pixels.
    painter_.texture(*drawn->texture, SDL_FRect{std::round(left), std::round(top), textWidth, textHeight},
                     toSdlColor(text.color));
}

}  // namespace orbivore::desktop
