#pragma once
// Draws a frame of the running game: the main camera's background, the world's renderers
// (in drawing order, then creation order) through the main camera, the lights' additive
// glow, and the canvases with their images, buttons, sliders and text labels in sort order.
//
// The mapping from world to pixels is the camera's own (orthographic size = half the view
// height, camera position at the screen's centre), so a pointer turned into a world point
// by Camera::screenToWorld lands on what is drawn under it.

#include <SDL.h>

#include <vector>

#include "desktop/orb_shader.h"
#include "desktop/painter.h"
#include "desktop/sdl_handles.h"
#include "desktop/text_cache.h"
#include "engine/engine.h"

namespace orbivore::desktop {

class DesktopWindow;

class Renderer2D {
public:
    // Lights add this share of their colour × intensity at their centre.
    static constexpr float kLightStrength = 0.5f;

    Renderer2D(SDL_Renderer& renderer, bool snapToPixels);
    explicit Renderer2D(const DesktopWindow& window);

    // Draws the whole frame into the renderer; the window's present shows it. Gives the
    // engine the renderer's size first if it differs, so drawing and pointer agree.
    void draw(engine::Engine& engine);

    const OrbTextures& orbTextures() const { return orbs_; }
    const TextCache& textCache() const { return text_; }

private:
    struct View;
    void drawWorld(engine::Engine& engine, const Camera& camera, const std::vector<Renderer*>& renderers,
                   const std::vector<Light*>& lights);
    void drawShape(const Renderer& renderer, const View& view);
    void drawOrb(const Renderer& renderer, const View& view, double time);
    void drawCanvases(engine::Engine& engine, const std::vector<RectTransform*>& rects);
    void drawLabel(const TextLabel& label, const ScreenRect& rect, float screenHeight);
    void drawSlider(const Slider& slider, const ScreenRect& rect, float screenHeight, bool hovered);

    Painter painter_;
    OrbTextures orbs_;
    TextCache text_;
    TextureHandle glow_;
    std::vector<SDL_FPoint> points_;
    bool textProblemLogged_ = false;
};

}  // namespace orbivore::desktop
