#include "app/replay/replay_frame_source.h"

namespace orbivore::app {

ReplayFrameSource::ReplayFrameSource(const Replay& replay, engine::Engine& engine, SessionWallClock& clock)
    : replay_(replay), engine_(engine), clock_(clock), screenSize_(replay.header.screenSize) {}

std::optional<Frame> ReplayFrameSource::next() {
    if (given_ >= replay_.round.lastFrame || run_ >= replay_.frames.size()) return std::nullopt;
    const FrameRun& run = replay_.frames[run_];
    if (++inRun_ >= run.count) {
        ++run_;
        inRun_ = 0;
    }
    ++given_;
    const RecordedFrame& recorded = run.frame;
    // A window being drawn sets its own size between frames; the game gets the recorded one.
    if (recorded.screenSize) screenSize_ = *recorded.screenSize;
    if (engine_.rendering().screenSize() != screenSize_) engine_.rendering().setScreenSize(screenSize_);
    clock_.giveBack(recorded.wallClock);
    return Frame{recorded.deltaTime, recorded.input};
}

}  // namespace orbivore::app
