#pragma once
// The window loop's pacing: how many fixed engine frames each displayed frame runs, and
// when a displayed frame may begin.
//
// Design note.
// - The game advances in engine frames of one fixed length (1/60 s in a live window),
//   whatever the display's rate, so that it plays at the same speed on every display. The
//   real time since the previous displayed frame is banked and spent on whole engine
//   frames: at 30 Hz two run per displayed frame, at 144 Hz one or none. The bank starts
//   half a frame full, so the jitter of a display at the engine's own rate never makes one
//   displayed frame run none and the next two.
// - After a stall (a dragged window, a debugger, a slow machine) at most kCatchUpSeconds
//   worth of engine frames run at once and the rest of the backlog is dropped: the game
//   slows down instead of jumping ahead.
// - Where presents do not wait for the display, the clock holds displayed frames to the
//   display's refresh interval, else the loop would spin a core at hundreds of frames a
//   second. That is so without vsync, and also where vsync is reported but not done (a
//   software renderer on a virtual display presents at once), so it is measured: presents
//   wait when the time from one present to the next, less the pacer's own sleep, averages
//   at least half the refresh interval.

#include "app/pacing_clock.h"

namespace orbivore::app {

class FramePacer {
public:
    static constexpr double kCatchUpSeconds = 0.1;

    struct Display {
        bool vsyncReported = false;
        double refreshInterval = 1.0 / 60;
    };

    // `frameTime`: the length of one engine frame, in real seconds.
    FramePacer(PacingClock& clock, double frameTime, Display display);

    // At the start of a displayed frame: waits while presents come faster than the display
    // refreshes, then says how many engine frames to run.
    int beginDisplayedFrame();
    // Right after the displayed frame was presented.
    void presented();

    // True while the clock, not the present, holds displayed frames to the refresh rate.
    bool pacedByClock() const;
    int maxFramesPerDisplay() const { return maxFrames_; }

private:
    PacingClock& clock_;
    double frameTime_;
    Display display_;
    int maxFrames_;
    double bank_;
    bool begun_ = false;
    double lastBegin_ = 0;
    double wakeAt_ = 0;  // when the next displayed frame may begin, while paced by the clock
    bool presentedOnce_ = false;
    double lastPresent_ = 0;
    double sleptSincePresent_ = 0;
    double presentInterval_;  // the average time between presents, less the pacer's sleep
};

}  // namespace orbivore::app
