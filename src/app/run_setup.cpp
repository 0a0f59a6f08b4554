/*
 * Turns the run's options into a front end, a window and quality settings, with headless as the
 * fallback at two points: when the opener fails and when the window does. Both go through
 * goHeadless, whose error, for a run that wants a screenshot, TRY hands on to the caller. An empty
 * pointer or false therefore means a headless run, not a failure.
 */
#include "app/run_setup.h"

#include <cassert>
#include <utility>

#include "frontend/quality_settings.h"

namespace orbivore::app {

void tell(std::ostream& err, const std::string& message) {
    err << "orbivore: " << message << '\n';
}

namespace {

// Without a window the run goes on headless, unless it was to take a screenshot.
engine::Result<void> goHeadless(const RunOptions& options, const std::string& why, std::ostream& err) {
    if (options.screenshot) return engine::Error{"--screenshot needs a display (" + why + ")"};
    tell(err, "no window, running headless: " + why);
    return {};
}

}  // namespace

engine::Result<std::unique_ptr<FrontEnd>> openFrontEnd(const RunOptions& options,
                                                       const FrontEndOpener& opener, std::ostream& err) {
    if (options.headless) return std::unique_ptr<FrontEnd>();
    WindowRequest request;
    request.width = options.windowWidth;
    request.height = options.windowHeight;
    request.fullscreen = options.fullscreen;
    request.softwareRenderer = options.softwareRenderer;
    auto opened = opener(request);
    if (opened) return std::move(opened).value();
    TRY(goHeadless(options, opened.error(), err));
    return std::unique_ptr<FrontEnd>();
}

engine::Result<bool> openWindow(FrontEnd& frontEnd, const RunOptions& options, std::ostream& err) {
    auto opened = frontEnd.openWindow();
    if (opened) return true;
    TRY(goHeadless(options, opened.error(), err));
    return false;
}

// The returned function shares ownership of mainThread and reads its engine only when work is
// posted, so it can be handed out while that pointer is still null.
std::function<void(std::function<void()>)> postTo(std::shared_ptr<MainThread> mainThread) {
    return [mainThread = std::move(mainThread)](std::function<void()> work) {
        assert(mainThread->engine && "the runner hands the game services the engine once it is made");
        mainThread->engine->post(std::move(work));
    };
}

void applyStoredQuality(bool fullscreen, engine::Engine& engine) {
    RenderQuality quality = storedRenderQuality(engine.prefs(), engine.log());
    // This only turns fullscreen on; without the flag the stored choice stands.
    if (fullscreen) quality.fullscreen = true;
    engine.rendering().quality().apply(quality);
}

}  // namespace orbivore::app
