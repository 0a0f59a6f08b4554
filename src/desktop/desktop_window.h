#pragma once
// The game's window: a resizable SDL window with a renderer, the frame's real time and the
// live input of each frame.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "desktop/input_collector.h"
#include "desktop/sdl_handles.h"
#include "engine/engine.h"
#include "engine/result.h"
#include "platform/input.h"

namespace orbivore::desktop {

enum class RendererKind {
    Accelerated,  // the graphics card when there is one, else software
    Software,     // always the CPU: the same pixels everywhere (tests, benchmarks)
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    RendererKind renderer = RendererKind::Accelerated;
    bool vsync = true;
    std::string title = "Orbivore";
};

struct DesktopFrame {
    // Real seconds since the previous frame. A stall (a dragged window, a debugger) counts
    // as at most kMaxFrameTime, so the game never jumps forward.
    float deltaTime = 0;
    engine::InputFrame input;
    bool screenshotRequested = false;  // F12 went down
};

class DesktopWindow {
public:
    static constexpr float kMaxFrameTime = 0.1f;

    // Opens the window. Fails, with a message saying what to do, when there is no display.
    static engine::Result<DesktopWindow> open(const WindowOptions& options = {});

    DesktopWindow(DesktopWindow&&) noexcept = default;
    DesktopWindow& operator=(DesktopWindow&&) noexcept = default;
    ~DesktopWindow();

    // Reads the events of one frame. Also gives the engine the drawing size when it changed
    // and applies the cursor's visibility and lock that the game asked for last frame.
    // Empty once the player closed the window: time to quit.
    std::optional<DesktopFrame> poll(engine::Engine& engine);
    // Shows what was drawn since the last present.
    void present();

    SDL_Window& window() const { return *window_; }
    SDL_Renderer& renderer() const { return *renderer_; }
    // The drawing size in pixels: the engine's screen size.
    Vec2 pixelSize() const;
    bool softwareRendering() const { return software_; }

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);

private:
    DesktopWindow() = default;
    void syncViewport();
    void applyCursor(const Input& input);
    void paceFrame();

    // Destroyed bottom-up: the renderer before its window, both before the subsystems.
    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<SdlSubsystem> controllers_;
    InputCollector input_;
    WindowHandle window_;
    RendererHandle renderer_;
    bool software_ = false;
    bool vsync_ = false;
    bool quit_ = false;
    bool screenshotRequested_ = false;
    Uint64 lastFrame_ = 0;
    std::optional<bool> cursorVisible_;
    std::optional<CursorLock> cursorLock_;
};

}  // namespace orbivore::desktop
