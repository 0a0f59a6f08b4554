#pragma once
// Passes on the frames of another source and writes their input as an input script, so
// that the run can be replayed with --input.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include "app/frame_source.h"

namespace orbivore::app {

class RecordingFrameSource final : public FrameSource {
public:
    // Writes to `out`, which must outlive this source. Frames are numbered from 1, so the
    // recording matches the run only if this source gives the run's first frame.
    // Frames whose length differs from `nominalDeltaTime` (1 / the replay's --fps) get a
    // frame-time line, so a live session replays with its own frame times.
    RecordingFrameSource(std::unique_ptr<FrameSource> inner, std::ostream& out, float nominalDeltaTime);

    std::optional<Frame> next() override;

    std::uint64_t framesPassed() const { return frames_; }

private:
    std::unique_ptr<FrameSource> inner_;
    std::ostream& out_;
    float nominalDeltaTime_;
    std::uint64_t frames_ = 0;
};

}  // namespace orbivore::app
