#pragma once
// Real time for the window loop's pacing, behind an interface so that tests can fake it.

#include <chrono>
#include <thread>

namespace orbivore::app {

class PacingClock {
public:
    virtual ~PacingClock() = default;
    // Seconds since some fixed moment; never goes back.
    virtual double now() = 0;
    virtual void sleepFor(double seconds) = 0;
};

// The machine's steady clock.
class SteadyClock final : public PacingClock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepFor(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

}  // namespace orbivore::app
