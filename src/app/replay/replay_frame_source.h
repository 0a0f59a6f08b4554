#pragma once
// The frames of a replay, for the engine to run again: each with its recorded time and
// input, the screen's recorded size set before it and its wall-clock readings handed to
// the clock the game services read. It ends after the round's last frame.

#include <cstdint>
#include <optional>

#include "app/frame_source.h"
#include "app/replay/replay.h"
#include "app/replay/session_wall_clock.h"
#include "engine/engine.h"

namespace orbivore::app {

class ReplayFrameSource final : public FrameSource {
public:
    // `replay`, `engine` and `clock` must outlive the source.
    ReplayFrameSource(const Replay& replay, engine::Engine& engine, SessionWallClock& clock);

    std::optional<Frame> next() override;

    // Frames given so far: the session frame the engine runs next is one above.
    std::uint64_t framesGiven() const { return given_; }
    std::uint64_t lastFrame() const { return replay_.round.lastFrame; }

private:
    const Replay& replay_;
    engine::Engine& engine_;
    SessionWallClock& clock_;
    std::size_t run_ = 0;
    std::uint64_t inRun_ = 0;
    std::uint64_t given_ = 0;
    Vec2 screenSize_;
};

}  // namespace orbivore::app
