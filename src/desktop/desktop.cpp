/*
 * Ties one window to a 2D and a 3D renderer and turns the engine's state into pictures. Each is
 * drawn into the window's renderer first, then saved as a PNG, shown, or both. Opening gives a
 * finished object or the window's error.
 */
#include "desktop/desktop.h"

#include "desktop/screenshot.h"

namespace orbivore::desktop {

engine::Result<Desktop> Desktop::open(const WindowOptions& options) {
    engine::Result<DesktopWindow> window = DesktopWindow::open(options);
    if (!window) return engine::Error{window.error()};
    return Desktop(std::move(window).value());
}

// The header declares window_ first, so it exists before the renderers built from it.
Desktop::Desktop(DesktopWindow window)
    : window_(std::move(window)),
      renderer_(std::make_unique<Renderer2D>(window_)),
      renderer3D_(std::make_unique<Renderer3D>(window_.renderer(), window_.softwareRendering())) {}

void Desktop::draw(engine::Engine& engine) {
    if (engine.drawView().camera3D()) {
        renderer3D_->draw(engine);
        renderer_->draw(engine, WorldLayer::AlreadyDrawn);
    } else {
        renderer_->draw(engine);
    }
}

std::filesystem::path Desktop::screenshotFolder(const engine::Engine& engine) {
    const std::filesystem::path& data = engine.config().dataFolder;
    return (data.empty() ? std::filesystem::path(".") : data) / "screenshots";
}

void Desktop::render(engine::Engine& engine, bool saveScreenshot) {
    draw(engine);
    if (!overlay_.empty()) renderer_->drawOverlay(overlay_);
    // Saved before present(), since SDL leaves the drawn picture undefined after presenting; the
    // overlay is in it, and a failed save still lets the frame show.
    if (saveScreenshot) {
        auto saved =
            desktop::saveScreenshot(window_.renderer(), nextScreenshotFile(screenshotFolder(engine)));
        if (saved)
            engine.log().info("Screenshot saved to " + saved.value().string());
        else
            engine.log().warning(saved.error());
    }
    window_.present();
}

engine::Result<std::filesystem::path> Desktop::screenshot(engine::Engine& engine,
                                                          const std::filesystem::path& file) {
    // The overlay is left out here.
    draw(engine);
    return desktop::saveScreenshot(window_.renderer(), file);
}

}  // namespace orbivore::desktop
