/*
 * Pulls a frame from the wrapped source and shows it to the recorder before returning it, while an
 * empty result is passed on unrecorded.
 */
#include "app/recording_frame_source.h"

#include <cassert>
#include <utility>

namespace orbivore::app {

RecordingFrameSource::RecordingFrameSource(std::unique_ptr<FrameSource> inner, ReplayRecorder& recorder)
    : inner_(std::move(inner)), recorder_(recorder) {
    assert(inner_ && "a recording needs a source to record");
}

std::optional<Frame> RecordingFrameSource::next() {
    std::optional<Frame> frame = inner_->next();
    if (frame) recorder_.frameGiven(*frame);
    return frame;
}

}  // namespace orbivore::app
