/*
 * Adapts an open desktop window and its sound device to GameWindow by forwarding calls to them; it
 * holds both by reference, so they must outlive it.
 */
#pragma once
// The desktop's window for the window loop: SDL events and input, the 2D drawing, the
// sound device, and the machine's clock.

#include "app/game_window.h"
#include "app/pacing_clock.h"
#include "desktop/desktop.h"
#include "desktop/sdl_audio.h"

namespace orbivore::app {

class DesktopGameWindow final : public GameWindow {
public:
    DesktopGameWindow(desktop::Desktop& desktop, desktop::SdlAudio& sound)
        : desktop_(desktop), sound_(sound) {}

    bool poll(engine::Engine& engine) override { return desktop_.window().pollEvents(engine); }
    engine::InputFrame takeInput() override { return desktop_.window().takeInput(); }
    void show(engine::Engine& engine) override {
        // Sound catches up once per shown frame, before the drawing.
        sound_.update();
        desktop_.render(engine, desktop_.window().takeScreenshotRequest());
    }
    void setOverlay(std::string text) override { desktop_.setOverlay(std::move(text)); }
    FramePacer::Display display() const override {
        FramePacer::Display display;
        display.vsyncReported = desktop_.window().vsyncReported();
        // An unknown rate counts as 60 Hz: FramePacer asserts an interval above zero, and takes
        // presents averaging under half of it, here about 8.3 ms, as not waiting.
        display.refreshInterval = desktop_.window().refreshInterval().value_or(1.0 / 60);
        return display;
    }
    // A FramePacer keeps a reference to the clock it is given, so it must not outlive this object.
    PacingClock& clock() override { return clock_; }

private:
    desktop::Desktop& desktop_;
    desktop::SdlAudio& sound_;
    SteadyClock clock_;
};

}  // namespace orbivore::app
