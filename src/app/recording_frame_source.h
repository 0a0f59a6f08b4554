#pragma once
// Passes on the frames of another source and hands each to the replay recorder as the
// engine is about to run it, so that the session's rounds can be played back exactly.

#include <memory>
#include <optional>

#include "app/frame_source.h"
#include "app/replay/replay_recorder.h"

namespace orbivore::app {

class RecordingFrameSource final : public FrameSource {
public:
    // `recorder` must outlive this source. Frames are numbered from 1, so the recording
    // matches the run only if this source gives the run's first frame.
    RecordingFrameSource(std::unique_ptr<FrameSource> inner, ReplayRecorder& recorder);

    std::optional<Frame> next() override;

private:
    std::unique_ptr<FrameSource> inner_;
    ReplayRecorder& recorder_;
};

}  // namespace orbivore::app
