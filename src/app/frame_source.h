#pragma once
// Where the runner gets each frame from: how much real time passed and what the player did.
//
// Every driver of the game is a frame source: a script at a fixed frame rate (headless
// runs, tests), the window loop (live input, or a script it shows), and the recording and
// the autoplayer wrapped around either. The engine sees only the frames, so a run is
// reproducible from its seed and the frames it was given.

#include <optional>

#include "engine/engine.h"

namespace orbivore::app {

struct Frame {
    float deltaTime = 0;  // unscaled seconds since the previous frame
    engine::InputFrame input;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame, or nothing when the source has ended and the run should stop.
    virtual std::optional<Frame> next() = 0;
};

}  // namespace orbivore::app
