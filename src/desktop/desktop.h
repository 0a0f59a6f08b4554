#pragma once
// The desktop in one piece: the window, the drawing into it and the screenshots. Sound is
// apart (desktop::SdlAudio, which the engine owns as its audio). Opening fails without a
// display: run headless then. The runner's window loop (app/window_loop.h) drives it:
//
//   auto opened = desktop::Desktop::open(windowOptions);
//   if (!opened) { tell opened.error(); run headless; }
//   desktop::Desktop& desktop = opened.value();
//   while (desktop.window().pollEvents(engine)) {  // false: the window was closed
//       for each engine frame due: engine.runFrame(frameTime, desktop.window().takeInput());
//       sound.update();
//       desktop.render(engine, desktop.window().takeScreenshotRequest());
//   }

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"
#include "desktop/renderer_3d.h"
#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::desktop {

class Desktop {
public:
    static engine::Result<Desktop> open(const WindowOptions& options = {});

    // Draws the engine's state and shows it. With `saveScreenshot` (F12) the picture also
    // goes to the next numbered PNG in <data folder>/screenshots/; where it went, or why
    // not, is logged.
    void render(engine::Engine& engine, bool saveScreenshot = false);
    // A line drawn over every frame from now on, until set empty (Renderer2D::drawOverlay).
    void setOverlay(std::string text) { overlay_ = std::move(text); }

    // Draws the engine's state and saves it to `file` without showing it (--screenshot).
    engine::Result<std::filesystem::path> screenshot(engine::Engine& engine,
                                                     const std::filesystem::path& file);

    // The folder F12 writes to: <data folder>/screenshots, or ./screenshots without one.
    static std::filesystem::path screenshotFolder(const engine::Engine& engine);

    DesktopWindow& window() { return window_; }
    Renderer2D& renderer() { return *renderer_; }

private:
    explicit Desktop(DesktopWindow window);
    // A scene with a main 3D camera gets its 3D world first, then the interface over it.
    void draw(engine::Engine& engine);

    DesktopWindow window_;
    // Behind a pointer: the drawing's caches do not move, and the desktop must.
    std::unique_ptr<Renderer2D> renderer_;
    std::unique_ptr<Renderer3D> renderer3D_;
    std::string overlay_;
};

}  // namespace orbivore::desktop
