#pragma once
// The window loop's window without a display: a fake clock, presents that wait for a
// display of the given refresh rate (or return at once, as a software renderer on a
// virtual display does), and input from SDL events through the desktop's own collector,
// queued by the test at real times.

#include <SDL.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_window.h"
#include "desktop/input_collector.h"

namespace orbivore::testing {

class FakeClock final : public app::PacingClock {
public:
    double now() override { return now_; }
    void sleepFor(double seconds) override {
        now_ += seconds;
        slept_ += seconds;
    }
    void advance(double seconds) { now_ += seconds; }
    void advanceTo(double time) { now_ = std::max(now_, time); }
    double slept() const { return slept_; }

private:
    double now_ = 1000;  // any start will do
    double slept_ = 0;
};

class FakeWindow final : public app::GameWindow {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    struct Settings {
        double refreshRate = 60;
        bool vsyncReported = true;
        bool presentsWait = true;    // false: vsync reported (or not) but not done
        double drawSeconds = 0.004;  // what drawing a picture takes
    };

    explicit FakeWindow(Settings settings) : settings_(settings), start_(clock_.now()) {
        const Vec2 size(kWidth, kHeight);
        input_.setViewport(size, size);
    }

    // The event arrives with the first poll at or after `seconds` of real time.
    void at(double seconds, const SDL_Event& event) { queued_.push_back({seconds, event}); }
    void keyAt(double seconds, SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        at(seconds, event);
    }
    // The left mouse button at a window point (pixels from the top-left).
    void mouseAt(double seconds, int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        at(seconds, event);
    }
    // At every poll the mouse moves to where `path` says for that moment (window pixels
    // from the top-left).
    void followPath(std::function<Vec2(double seconds)> path) { path_ = std::move(path); }
    void closeAt(double seconds) { closeAt_ = seconds; }

    double seconds() { return clock_.now() - start_; }
    int shown() const { return shown_; }
    FakeClock& fakeClock() { return clock_; }

    bool poll(engine::Engine&) override {
        const double now = seconds();
        for (auto& [time, event] : queued_)
            if (time <= now && event.type != SDL_FIRSTEVENT) {
                input_.handle(event);
                event.type = SDL_FIRSTEVENT;  // delivered
            }
        if (path_) {
            const Vec2 point = path_(now);
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = static_cast<int>(std::lround(point.x));
            motion.motion.y = static_cast<int>(std::lround(point.y));
            input_.handle(motion);
        }
        return now < closeAt_;
    }
    engine::InputFrame takeInput() override { return input_.take(); }
    void show(engine::Engine&) override {
        ++shown_;
        clock_.advance(settings_.drawSeconds);
        // A present that waits returns at the display's next refresh.
        if (settings_.presentsWait) {
            const double refreshes = std::ceil((clock_.now() - start_) * settings_.refreshRate - 1e-6);
            clock_.advanceTo(start_ + refreshes / settings_.refreshRate);
        }
    }
    app::FramePacer::Display display() const override {
        return {settings_.vsyncReported, 1.0 / settings_.refreshRate};
    }
    app::PacingClock& clock() override { return clock_; }

private:
    Settings settings_;
    FakeClock clock_;
    double start_;
    desktop::InputCollector input_;
    std::vector<std::pair<double, SDL_Event>> queued_;
    std::function<Vec2(double)> path_;
    double closeAt_ = 1e9;
    int shown_ = 0;
};

}  // namespace orbivore::testing
