#pragma once
// The game's window: a resizable SDL window with a renderer, and the live input gathered
// from its events. How often frames are shown, and how many engine frames each shows, is
// the window loop's business (app/window_loop.h).

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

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
    engine::InputFrame input;
    bool screenshotRequested = false;  // F12 went down
};

// Starts SDL's video, for as long as the handle lives. Fails, with a message saying what to
// do, when there is no display: what decides whether a run gets a window.
engine::Result<std::unique_ptr<SdlSubsystem>> openVideo();

class DesktopWindow {
public:
    // Opens the window. Fails, with a message saying what to do, when there is no display.
    static engine::Result<DesktopWindow> open(const WindowOptions& options = {});

    DesktopWindow(DesktopWindow&&) noexcept = default;
    DesktopWindow& operator=(DesktopWindow&&) noexcept = default;
    ~DesktopWindow();

    // Reads the events that arrived since the last call into the input gathered so far.
    // Also gives the engine the drawing size when it changed and applies the cursor's
    // visibility and lock that the game asked for last. False once the player closed the
    // window: time to quit.
    bool pollEvents(engine::Engine& engine);
    // The input gathered since the last take, for one engine frame. A key pressed again
    // after its release within one take waits for the next take, so nothing is lost.
    engine::InputFrame takeInput() { return input_.take(); }
    // True once after F12 went down.
    bool takeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }
    // pollEvents, then the input and the screenshot request: one engine frame per poll.
    // Empty once the player closed the window.
    std::optional<DesktopFrame> poll(engine::Engine& engine);
    // Shows what was drawn since the last present.
    void present();

    // Whether the renderer says its presents wait for the display's refresh. A software
    // renderer on a virtual display may say so and not wait: the window loop measures.
    bool vsyncReported() const { return vsync_; }
    // Seconds between the display's refreshes, or nothing when the display does not say.
    std::optional<double> refreshInterval() const;

    SDL_Window& window() const { return *window_; }
    SDL_Renderer& renderer() const { return *renderer_; }
    // The drawing size in pixels: the engine's screen size.
    Vec2 pixelSize() const;
    bool softwareRendering() const { return software_; }

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    // Asks the renderer to wait, or no longer wait, for the display's refresh at each
    // present. False where the renderer cannot change it; vsyncReported says what it does.
    bool setVsync(bool vsync);
    // What was asked last, when the window opened or since.
    bool vsyncRequested() const { return vsyncRequested_; }

private:
    DesktopWindow() = default;
    void syncViewport();
    void applyCursor(const Input& input);

    // Destroyed bottom-up: the renderer before its window, both before the subsystems.
    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<SdlSubsystem> controllers_;
    InputCollector input_;
    WindowHandle window_;
    RendererHandle renderer_;
    bool software_ = false;
    bool vsync_ = false;
    bool vsyncRequested_ = false;
    bool quit_ = false;
    bool screenshotRequested_ = false;
    std::optional<bool> cursorVisible_;
    std::optional<CursorLock> cursorLock_;
};

}  // namespace orbivore::desktop
