#pragma once
// Plays a replay back in the window: the frames of the rounds before the replayed one run
// at once, then the round plays at its recorded pace, with a line over the picture saying
// where it is and which keys do what:
//
//   Space         pause and go on
//   . or Right    one frame on, while paused
//   1 2 3 4       speed x0.5, x1, x2, x4
//   Escape        stop (so does closing the window)
//
// The keys steer the player only; the game gets the recorded input and nothing else. When
// the round's last frame has run, its picture stays up until the window closes or Escape.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_pacer.h"
#include "app/frame_source.h"
#include "app/game_window.h"
#include "app/replay/replay_frame_source.h"

namespace orbivore::app {

class ReplayWindowLoop final : public FrameSource {
public:
    static constexpr double kSpeeds[] = {0.5, 1, 2, 4};

    // `frameTime`: the recorded length of one frame, which the pace follows.
    ReplayWindowLoop(GameWindow& window, engine::Engine& engine, std::unique_ptr<ReplayFrameSource> replay,
                     std::uint64_t firstShownFrame, double frameTime);

    std::optional<Frame> next() override;

    bool paused() const { return paused_; }
    double speed() const { return speed_; }
    const std::string& overlay() const { return overlay_; }

private:
    // Reads the player's keys; false when they asked to stop.
    bool steer(const engine::InputFrame& keys);
    void setSpeed(double speed);
    void showPicture();
    std::string status() const;

    GameWindow& window_;
    engine::Engine& engine_;
    std::unique_ptr<ReplayFrameSource> replay_;
    std::uint64_t firstShownFrame_;
    double frameTime_;
    std::optional<FramePacer> pacer_;  // made again when the speed changes
    double speed_ = 1;
    bool paused_ = false;
    bool ended_ = false;
    int due_ = 0;
    std::uint64_t displayed_ = 0;
    std::string overlay_;
};

}  // namespace orbivore::app
