#pragma once
// The desktop front end in one piece: the window, the drawing and the screenshots. A
// runner's loop with a window (open fails without a display: run headless then):
//
//   auto opened = desktop::DesktopFrontEnd::open(windowOptions);
//   if (!opened) { log opened.error(); run headless; }
//   desktop::DesktopFrontEnd& frontEnd = opened.value();
//   auto audio = std::make_unique<desktop::SdlAudio>();  // never fails; may be silent
//   desktop::SdlAudio& sound = *audio;
//   backends.audio = std::move(audio);
//   engine::Engine engine(config, std::move(backends));
//   if (!sound.hasDevice()) engine.log().info(sound.deviceProblem());
//   while (auto frame = frontEnd.poll(engine)) {  // empty: the window was closed
//       engine.runFrame(frame->deltaTime, frame->input);
//       if (engine.quitRequested()) break;
//       sound.update();
//       frontEnd.render(engine, frame->screenshotRequested);
//   }

#include <filesystem>
#include <optional>

#include "desktop/desktop_window.h"
#include "desktop/renderer_2d.h"
#include "engine/engine.h"
#include "engine/result.h"

namespace orbivore::desktop {

class DesktopFrontEnd {
public:
    static engine::Result<DesktopFrontEnd> open(const WindowOptions& options = {});

    // One frame's time and input; empty once the player closed the window.
    std::optional<DesktopFrame> poll(engine::Engine& engine) { return window_.poll(engine); }

    // Draws the frame and shows it. With `saveScreenshot` (F12) the frame also goes to the
    // next numbered PNG in <data folder>/screenshots/; where it went, or why not, is logged.
    void render(engine::Engine& engine, bool saveScreenshot = false);

    // Draws the frame and saves it to `file` without showing it (--screenshot FILE).
    engine::Result<std::filesystem::path> screenshot(engine::Engine& engine,
                                                     const std::filesystem::path& file);

    // The folder F12 writes to: <data folder>/screenshots, or ./screenshots without one.
    static std::filesystem::path screenshotFolder(const engine::Engine& engine);

    DesktopWindow& window() { return window_; }
    Renderer2D& renderer() { return *renderer_; }

private:
    explicit DesktopFrontEnd(DesktopWindow window);

    DesktopWindow window_;
    // Behind a pointer: the drawing's caches do not move, and the front end must.
    std::unique_ptr<Renderer2D> renderer_;
};

}  // namespace orbivore::desktop
