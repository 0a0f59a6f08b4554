/*
 * Turns a script into equal-length frames: next() counts one frame up, then folds into its input
 * the events numbered for that frame, and gives nothing once the limit is reached.
 */
#include "app/scripted_frame_source.h"

#include <cassert>
#include <utility>

namespace orbivore::app {

ScriptedFrameSource::ScriptedFrameSource(double framesPerSecond, InputScript script,
                                         std::optional<std::uint64_t> frameLimit)
    : deltaTime_(static_cast<float>(1.0 / framesPerSecond)),
      script_(std::move(script)),
      frameLimit_(frameLimit) {
    assert(framesPerSecond > 0 && "the command line refuses a frame rate of 0 or less");
}

std::optional<Frame> ScriptedFrameSource::next() {
    if (frameLimit_ && frame_ >= *frameLimit_) return std::nullopt;
    ++frame_;
    Frame frame{deltaTime_, {}};
    const auto& events = script_.events;
    // Frames count from 1, because frame_ rises first, so an event numbered 0 would trip the
    // assert.
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame_; ++nextEvent_) {
        assert(events[nextEvent_].frame == frame_ && "script events must be in frame order");
        applyEvent(events[nextEvent_].event, frame.input, frame.deltaTime);
    }
    return frame;
}

}  // namespace orbivore::app
