/*
 * Draws the engine's frames into one window with a 2D renderer, and shows them or writes them to
 * PNG files. Opening hands on the window's error; after that, drawing comes before saving or
 * presenting, as both use what the renderer last drew.
 */
#include "desktop/desktop_front_end.h"

#include "desktop/screenshot.h"

namespace orbivore::desktop {

engine::Result<DesktopFrontEnd> DesktopFrontEnd::open(const WindowOptions& options) {
    engine::Result<DesktopWindow> window = DesktopWindow::open(options);
    if (!window) return engine::Error{window.error()};
    return DesktopFrontEnd(std::move(window).value());
}

// window_ must stay declared before renderer_, which is built from it.
DesktopFrontEnd::DesktopFrontEnd(DesktopWindow window)
    : window_(std::move(window)), renderer_(std::make_unique<Renderer2D>(window_)) {}

std::filesystem::path DesktopFrontEnd::screenshotFolder(const engine::Engine& engine) {
    const std::filesystem::path& data = engine.config().dataFolder;
    return (data.empty() ? std::filesystem::path(".") : data) / "screenshots";
}

void DesktopFrontEnd::render(engine::Engine& engine, bool saveScreenshot) {
    renderer_->draw(engine);
    // SDL does not keep the picture through a present, so the save goes first; its failure is
    // logged and the frame still shown.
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

engine::Result<std::filesystem::path> DesktopFrontEnd::screenshot(engine::Engine& engine,
                                                                  const std::filesystem::path& file) {
    renderer_->draw(engine);
    return desktop::saveScreenshot(window_.renderer(), file);
}

}  // namespace orbivore::desktop
