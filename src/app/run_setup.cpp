#include "app/run_setup.h"

#include <cassert>
#include <utility>

#include "desktop/desktop_render_quality.h"
#include "desktop/sdl_clipboard.h"
#include "frontend/quality_settings.h"

namespace orbivore::app {

void tell(std::ostream& err, const std::string& message) {
    err << "orbivore: " << message << '\n';
}

engine::Result<std::optional<desktop::Desktop>> openWindow(const RunOptions& options, std::ostream& err) {
    if (options.headless) return std::optional<desktop::Desktop>();
    desktop::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    if (options.softwareRenderer) windowOptions.renderer = desktop::RendererKind::Software;
    auto opened = desktop::Desktop::open(windowOptions);
    if (opened) return std::optional<desktop::Desktop>(std::move(opened).value());
    if (options.screenshot) return engine::Error{"--screenshot needs a display (" + opened.error() + ")"};
    tell(err, "no display, running headless: " + opened.error());
    return std::optional<desktop::Desktop>();
}

std::function<void(std::function<void()>)> postTo(std::shared_ptr<MainThread> mainThread) {
    return [mainThread = std::move(mainThread)](std::function<void()> work) {
        assert(mainThread->engine && "the runner hands the game services the engine once it is made");
        mainThread->engine->post(std::move(work));
    };
}

void plugDesktop(engine::Backends& backends, desktop::Desktop& desktop) {
    backends.renderQuality = std::make_unique<desktop::DesktopRenderQuality>(desktop);
    backends.clipboard = std::make_unique<desktop::SdlClipboard>();
}

void applyStoredQuality(bool fullscreen, engine::Engine& engine) {
    RenderQuality quality = storedRenderQuality(engine.prefs(), engine.log());
    if (fullscreen) quality.fullscreen = true;
    engine.rendering().quality().apply(quality);
}

}  // namespace orbivore::app
