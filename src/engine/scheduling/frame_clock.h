#pragma once
// The engine's side of the game clock: it advances the clock components read, once a frame.

#include <cstddef>
#include <vector>

#include "platform/time.h"

namespace orbivore::engine {

class FrameClock {
public:
    // A stall never throws the game further forward than this.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Starts a frame of `unscaledSeconds` (clamped to 0..kMaxFrameTime): counts it, scales it
    // by the time scale, and updates the game time, the real time and the smoothed frame time.
    void advance(double unscaledSeconds);

private:
    static constexpr std::size_t kSmoothingFrames = 8;
    Clock clock_;
    std::vector<float> recentDeltas_;
    std::size_t nextDelta_ = 0;
};

}  // namespace orbivore::engine
