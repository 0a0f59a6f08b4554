#pragma once
// Turns one frame's SDL events into the engine's input frame: the pointer in pixels with
// the origin at the bottom-left, keys by our codes, mouse buttons as keys Mouse0..Mouse4,
// the first finger on a touch screen as the pointer and Mouse0, and a game controller's
// buttons as the Gamepad keys, its left stick as the two stick axes (platform/input.h) and
// as the "Horizontal" axis.

#include <SDL.h>

#include <map>
#include <optional>

#include "desktop/sdl_handles.h"
#include "engine/engine.h"
#include "platform/math.h"

namespace orbivore::desktop {

class InputCollector {
public:
    // Sticks rest a little off centre; nearer than this reads as no stick at all.
    static constexpr float kStickDeadZone = 0.2f;

    // The window's size in SDL window units and the drawing size in pixels; they differ on
    // high-density screens.
    void setViewport(Vec2 windowSize, Vec2 pixelSize);
    // A locked pointer stays at the centre of the screen, whatever the mouse does.
    void setPointerLocked(bool locked);

    void handle(const SDL_Event& event);
    // The input gathered since the last call. Starts the next frame.
    engine::InputFrame take();

    // A window position (SDL units, origin top-left) as an engine pixel: the centre of the
    // pixel under it, origin bottom-left. Pixel centres are what the drawing samples, so a
    // pointer maps to exactly the world point drawn under it.
    Vec2 toEnginePixel(float windowX, float windowY) const;

private:
    void press(int code);
    void release(int code);
    void pressController(Uint8 button, bool down);
    void moveStick(Uint8 axis, Sint16 raw);

    Vec2 windowSize_{1, 1};
    Vec2 pixelSize_{1, 1};
    bool pointerLocked_ = false;
    engine::InputFrame current_;
    // A key released and pressed again within one frame: the engine applies presses
    // before releases, so the second press waits for the next frame.
    engine::InputFrame next_;
    std::optional<SDL_FingerID> finger_;
    std::map<SDL_JoystickID, ControllerHandle> controllers_;
    Vec2 stick_{0, 0};
    Vec2 sentStick_{0, 0};
};

}  // namespace orbivore::desktop
