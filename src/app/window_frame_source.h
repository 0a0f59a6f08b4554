#pragma once
// Frames from the desktop window: real frame times and live input, and after each frame the
// window draws it and the sound device catches up. With a script (an --input file or a
// --screenshot run) the script's fixed frame times and input drive the game instead, and
// the window only shows it (closing it still ends the run).

#include <cstdint>
#include <memory>
#include <optional>

#include "app/frame_source.h"
#include "desktop/desktop.h"
#include "desktop/sdl_audio.h"

namespace orbivore::app {

class WindowFrameSource final : public FrameSource {
public:
    WindowFrameSource(desktop::Desktop& desktop, desktop::SdlAudio& sound, engine::Engine& engine,
                      std::unique_ptr<FrameSource> script, std::optional<std::uint64_t> frameLimit)
        : desktop_(desktop), sound_(sound), engine_(engine), script_(std::move(script)), limit_(frameLimit) {}

    std::optional<Frame> next() override {
        if (limit_ && frames_ >= *limit_) return std::nullopt;
        std::optional<desktop::DesktopFrame> polled = desktop_.window().poll(engine_);
        if (!polled) return std::nullopt;  // the window was closed
        ++frames_;
        screenshotWanted_ = polled->screenshotRequested;
        if (script_) return script_->next();
        return Frame{polled->deltaTime, std::move(polled->input)};
    }

    void afterFrame(engine::Engine& engine) override {
        sound_.update();
        desktop_.render(engine, screenshotWanted_);
    }

private:
    desktop::Desktop& desktop_;
    desktop::SdlAudio& sound_;
    engine::Engine& engine_;
    std::unique_ptr<FrameSource> script_;
    std::optional<std::uint64_t> limit_;
    std::uint64_t frames_ = 0;
    bool screenshotWanted_ = false;
};

}  // namespace orbivore::app
