#include "app/desktop/desktop_front_end.h"

#include <optional>
#include <utility>

#include "app/pacing_clock.h"
#include "desktop/desktop.h"
#include "desktop/desktop_render_quality.h"
#include "desktop/sdl_audio.h"
#include "desktop/sdl_clipboard.h"

namespace orbivore::app {

namespace {

// The desktop's window for the window loop: SDL events and input, the drawing, the sound
// device catching up, and the machine's clock.
class DesktopGameWindow final : public GameWindow {
public:
    DesktopGameWindow(desktop::Desktop& desktop, desktop::SdlAudio& sound)
        : desktop_(desktop), sound_(sound) {}

    bool poll(engine::Engine& engine) override { return desktop_.window().pollEvents(engine); }
    engine::InputFrame takeInput() override { return desktop_.window().takeInput(); }
    void show(engine::Engine& engine) override {
        sound_.update();
        desktop_.render(engine, desktop_.window().takeScreenshotRequest());
    }
    void setOverlay(std::string text) override { desktop_.setOverlay(std::move(text)); }
    FramePacer::Display display() const override {
        FramePacer::Display display;
        display.vsyncReported = desktop_.window().vsyncReported();
        display.refreshInterval = desktop_.window().refreshInterval().value_or(1.0 / 60);
        return display;
    }
    PacingClock& clock() override { return clock_; }

private:
    desktop::Desktop& desktop_;
    desktop::SdlAudio& sound_;
    SteadyClock clock_;
};

// The quality settings, applied to the window once it is open. The engine is made before
// the window, maybe on another thread; nothing asks for the settings until the game has
// opened and the runner applies the stored ones, on the window's thread.
class WindowQuality final : public RenderQualityControl {
public:
    explicit WindowQuality(std::optional<desktop::Desktop>& desktop) : desktop_(desktop) {}

    void apply(const RenderQuality& quality) override {
        kept_ = quality;
        appliedOnce_ = true;
        if (desktop::DesktopRenderQuality* applied = window()) applied->apply(quality);
    }
    RenderQuality current() const override {
        if (desktop::DesktopRenderQuality* applied = window()) return applied->current();
        return kept_;
    }

private:
    // The window's own, made on first use once the window is open; it takes what was
    // applied before.
    desktop::DesktopRenderQuality* window() const {
        if (!applied_ && desktop_) {
            applied_.emplace(*desktop_);
            if (appliedOnce_) applied_->apply(kept_);
        }
        return applied_ ? &*applied_ : nullptr;
    }

    std::optional<desktop::Desktop>& desktop_;
    RenderQuality kept_;
    bool appliedOnce_ = false;
    mutable std::optional<desktop::DesktopRenderQuality> applied_;
};

class DesktopFrontEnd final : public FrontEnd {
public:
    DesktopFrontEnd(const WindowRequest& request, std::unique_ptr<desktop::SdlSubsystem> video)
        : request_(request),
          video_(std::move(video)),
          ownedSound_(std::make_unique<desktop::SdlAudio>()),  // never fails; may be silent
          sound_(*ownedSound_) {}

    void plug(engine::Backends& backends) override {
        backends.audio = std::move(ownedSound_);
        backends.renderQuality = std::make_unique<WindowQuality>(desktop_);
        backends.clipboard = std::make_unique<desktop::SdlClipboard>();
    }
    std::string soundProblem() const override {
        return sound_.hasDevice() ? std::string() : sound_.deviceProblem();
    }

    engine::Result<void> openWindow() override {
        desktop::WindowOptions options;
        options.width = request_.width;
        options.height = request_.height;
        options.fullscreen = request_.fullscreen;
        if (request_.softwareRenderer) options.renderer = desktop::RendererKind::Software;
        desktop_.emplace(TRY(desktop::Desktop::open(options)));
        window_.emplace(*desktop_, sound_);
        return {};
    }
    GameWindow& window() override { return *window_; }
    engine::Result<std::filesystem::path> screenshot(engine::Engine& engine,
                                                     const std::filesystem::path& file) override {
        return desktop_->screenshot(engine, file);
    }

private:
    WindowRequest request_;
    std::unique_ptr<desktop::SdlSubsystem> video_;   // the display, found before the window opens
    std::unique_ptr<desktop::SdlAudio> ownedSound_;  // until the engine takes it
    desktop::SdlAudio& sound_;
    std::optional<desktop::Desktop> desktop_;
    std::optional<DesktopGameWindow> window_;
};

}  // namespace

engine::Result<std::unique_ptr<FrontEnd>> openDesktopFrontEnd(const WindowRequest& request) {
    std::unique_ptr<desktop::SdlSubsystem> video = TRY(desktop::openVideo());
    return std::unique_ptr<FrontEnd>(std::make_unique<DesktopFrontEnd>(request, std::move(video)));
}

}  // namespace orbivore::app
