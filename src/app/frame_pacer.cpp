#include "app/frame_pacer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace orbivore::app {

namespace {

// A bank this close to a whole number of frames holds that many: sums of frame times that
// should meet exactly come out a hair short.
constexpr double kFrameTolerance = 1e-9;
// Each present moves the average interval this far toward the one just measured.
constexpr double kIntervalWeight = 1.0 / 8;

}  // namespace

FramePacer::FramePacer(PacingClock& clock, double frameTime, Display display)
    : clock_(clock),
      frameTime_(frameTime),
      display_(display),
      maxFrames_(std::max(1, static_cast<int>(std::floor(kCatchUpSeconds / frameTime + kFrameTolerance)))),
      // The first displayed frame runs one engine frame and keeps half a frame's margin.
      bank_(1.5 * frameTime),
      presentInterval_(display.vsyncReported ? display.refreshInterval : 0) {
    assert(frameTime > 0 && display.refreshInterval > 0 && "frames and refreshes take some time");
}

bool FramePacer::pacedByClock() const {
    return !display_.vsyncReported || presentInterval_ < 0.5 * display_.refreshInterval;
}

int FramePacer::beginDisplayedFrame() {
    double now = clock_.now();
    if (begun_ && pacedByClock()) {
        if (now < wakeAt_) {
            clock_.sleepFor(wakeAt_ - now);
            sleptSincePresent_ += wakeAt_ - now;
            now = clock_.now();
        }
        // A steady beat from the last wake, not from whenever the sleep ended; a frame that
        // overran a whole interval starts the beat afresh.
        wakeAt_ = std::max(wakeAt_ + display_.refreshInterval, now);
    } else {
        wakeAt_ = now + display_.refreshInterval;
    }
    if (begun_) bank_ += now - lastBegin_;
    begun_ = true;
    lastBegin_ = now;

    int frames = static_cast<int>(std::floor(bank_ / frameTime_ + kFrameTolerance));
    if (frames > maxFrames_) {
        frames = maxFrames_;
        bank_ = 0.5 * frameTime_;
    } else {
        bank_ = std::max(0.0, bank_ - frames * frameTime_);
    }
    return frames;
}

void FramePacer::presented() {
    const double now = clock_.now();
    if (presentedOnce_) {
        const double interval = std::max(0.0, now - lastPresent_ - sleptSincePresent_);
        presentInterval_ += kIntervalWeight * (interval - presentInterval_);
    }
    presentedOnce_ = true;
    lastPresent_ = now;
    sleptSincePresent_ = 0;
}

}  // namespace orbivore::app
