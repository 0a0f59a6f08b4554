/*
 * Moves the clock on by one frame, then sets its smoothed frame time to the mean of the last eight
 * scaled deltas, or of as many as there are so far.
 */
#include "engine/scheduling/frame_clock.h"

#include <algorithm>
#include <numeric>

namespace orbivore {

struct Clock::EngineAccess {
    static void advance(Clock& clock, double realDelta) {
        ++clock.frameCount_;
        clock.unscaledDeltaTime_ = static_cast<float>(realDelta);
        clock.deltaTime_ = static_cast<float>(realDelta * clock.timeScale_);
        clock.time_ += clock.deltaTime_;
        clock.realTime_ += realDelta;
    }
    static void setSmoothFrameTime(Clock& clock, float seconds) { clock.smoothFrameTime_ = seconds; }
};

namespace engine {

void FrameClock::advance(double unscaledSeconds) {
    // The real time advances by the clamped value too: a stall of 2 seconds adds a third of a
    // second to it.
    const double realDelta = std::clamp(unscaledSeconds, 0.0, kMaxFrameTime);
    Clock::EngineAccess::advance(clock_, realDelta);
    if (recentDeltas_.size() < kSmoothingFrames) {
        recentDeltas_.push_back(clock_.deltaTime());
    } else {
        // The index starts at 0 once the list is full, so the slot replaced is the one filled
        // longest ago.
        float& oldest = recentDeltas_[nextDelta_++ % kSmoothingFrames];
        // Frames of one length (every headless run) leave the same values, so the same mean.
        if (oldest == clock_.deltaTime()) return;
        oldest = clock_.deltaTime();
    }
    const float sum = std::accumulate(recentDeltas_.begin(), recentDeltas_.end(), 0.0f);
    Clock::EngineAccess::setSmoothFrameTime(clock_, sum / static_cast<float>(recentDeltas_.size()));
}

}  // namespace engine

}  // namespace orbivore
