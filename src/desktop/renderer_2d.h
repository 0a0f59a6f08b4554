#pragma once
// Draws a frame of the running game from the engine's draw view (engine/rendering/
// draw_view.h): the main camera's background, the world's renderers through the main
// camera, the lights' additive glow, the interface elements with their images (plain or
// pictures), sliders and text labels, a ring around the element with the keyboard focus, a
// marker where the steering keys put the pointer, and over everything the ads the ad provider
// shows. It draws what the view says and decides nothing about the game: the order, the
// rectangles and which element the pointer is on come from it.
//
// The mapping from world to pixels is the camera's own (orthographic size = half the view
// height, camera position at the screen's centre), so a pointer turned into a world point
// by Camera::screenToWorld lands on what is drawn under it.

#include <SDL.h>

#include <string_view>
#include <vector>

#include "desktop/ad_overlay_painter.h"
#include "desktop/orb_shader.h"
#include "desktop/painter.h"
#include "desktop/picture_cache.h"
#include "desktop/sdl_handles.h"
#include "desktop/text_cache.h"
#include "engine/engine.h"

namespace orbivore::desktop {

class DesktopWindow;

enum class WorldLayer { Draw, AlreadyDrawn };

class Renderer2D {
public:
    // Lights add this share of their colour × intensity at their centre.
    static constexpr float kLightStrength = 0.5f;

    Renderer2D(SDL_Renderer& renderer, bool snapToPixels);
    explicit Renderer2D(const DesktopWindow& window);

    // Draws the whole frame into the renderer; the window's present shows it. Gives the
    // engine the renderer's size first if it differs, so drawing and pointer agree. With
    // WorldLayer::AlreadyDrawn (a 3D world under it) only the interface is drawn.
    void draw(engine::Engine& engine, WorldLayer world = WorldLayer::Draw);
    // A line of the front end's own over the frame, top left on a dark band (the replay
    // player's controls). It is no part of the game: the engine never sees it.
    void drawOverlay(std::string_view text);

    // The quality settings' part in the drawing, from the next frame: the orb's detail, and
    // whether the lights' glow and the renderers marked `effect` are drawn.
    void setOrbDetail(OrbDetail detail) { orbs_.setDetail(detail); }
    void setEffects(bool effects) { effects_ = effects; }
    bool effects() const { return effects_; }

    const OrbTextures& orbTextures() const { return orbs_; }
    const TextCache& textCache() const { return text_; }
    const PictureCache& pictureCache() const { return pictures_; }

private:
    struct View;
    void drawWorld(const engine::DrawView& view, const Camera& camera);
    void drawShape(const Renderer& renderer, const View& view);
    void drawOrb(const Renderer& renderer, const View& view, double time);
    void drawInterface(const engine::DrawView& view);
    void drawImage(const engine::InterfaceElement& element, float screenHeight);
    void drawSlider(const engine::InterfaceElement& element, float screenHeight);
    // `scale`: pixels per layout unit of the label's canvas, which its font size is in.
    void drawLabel(const TextLabel& label, const ScreenRect& rect, float scale, float screenHeight);
    void drawFocusRing(const ScreenRect& rect, float screenHeight);
    // Where the keys steer the orb: the system cursor does not move with them.
    void drawSteeredPointer(Vec2 pointer, float screenHeight);
    void fillCircle(SDL_FPoint center, float radius, SDL_Color color);
    void fillRing(SDL_FPoint center, float radius, float thickness, SDL_Color color);
    // The half of a disc on one side (+1 right, -1 left) of its centre.
    void fillHalfDisc(SDL_FPoint center, float radius, float side, SDL_Color color);

    Painter painter_;
    OrbTextures orbs_;
    TextCache text_;
    PictureCache pictures_;
    TextureHandle glow_;
    AdOverlayPainter ads_{painter_, text_};
    std::vector<SDL_FPoint> points_;
    bool textProblemLogged_ = false;
    bool effects_ = true;
};

}  // namespace orbivore::desktop
