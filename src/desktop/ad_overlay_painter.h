#pragma once
// Draws what the ad provider shows over the game (engine::AdOverlay, laid out by the
// provider): its fills with their rounded corners, its texts, its buttons tinted as the
// interface's are. It draws after the interface, so an ad is always in front.

#include <span>
#include <vector>

#include "desktop/painter.h"
#include "desktop/text_cache.h"
#include "engine/online/ad_overlay.h"

namespace orbivore::desktop {

class AdOverlayPainter {
public:
    AdOverlayPainter(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}

    void draw(std::span<const engine::AdOverlay> overlays, float screenHeight);

private:
    void fillRounded(const ScreenRect& rect, float cornerRadius, const Color& color, float screenHeight);
    void write(const engine::AdText& text, float screenHeight);

    Painter& painter_;
    TextCache& text_;
    std::vector<SDL_FPoint> points_;
    std::vector<int> indices_;
};

}  // namespace orbivore::desktop
