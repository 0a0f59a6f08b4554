#include "app/recording_frame_source.h"

#include <cassert>
#include <utility>

#include "app/input_script.h"

namespace orbivore::app {

RecordingFrameSource::RecordingFrameSource(std::unique_ptr<FrameSource> inner, std::ostream& out,
                                           float nominalDeltaTime)
    : inner_(std::move(inner)), out_(out), nominalDeltaTime_(nominalDeltaTime) {
    assert(inner_ && "a recording needs a source to record");
}

std::optional<Frame> RecordingFrameSource::next() {
    std::optional<Frame> frame = inner_->next();
    if (!frame) return frame;
    ++frames_;
    writeScriptLines(out_, frames_, frame->input, frame->deltaTime, nominalDeltaTime_);
    return frame;
}

}  // namespace orbivore::app
