#pragma once
// The window loop, as a frame source: the game advances in fixed engine frames paced to the
// display (app/frame_pacer.h), and once a displayed frame's engine frames have run, the
// window draws what the last one left, presents it and lets the sound catch up. A
// displayed frame may run several engine frames, or none, and still shows a picture.
//
// Live, the engine frames last 1/60 s and take the window's input: each engine frame takes
// what was gathered since the previous one, so a key edge or a click reaches the game
// exactly once however many engine frames a displayed frame runs, and waits for the next
// one when it runs none. Showing a script (--input, --screenshot), the script's frames
// drive the game at their real pace and the window only shows them; closing it still ends
// the run.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/frame_pacer.h"
#include "app/frame_source.h"
#include "app/game_window.h"

namespace orbivore::app {

class WindowLoop final : public FrameSource {
public:
    static constexpr double kFramesPerSecond = 60;

    // Live play. `frameLimit`: engine frames to run, or until the window closes.
    WindowLoop(GameWindow& window, engine::Engine& engine, std::optional<std::uint64_t> frameLimit);
    // Shows the frames of `script`, paced as if each lasted `frameTime`.
    WindowLoop(GameWindow& window, engine::Engine& engine, std::unique_ptr<FrameSource> script,
               double frameTime, std::optional<std::uint64_t> frameLimit);

    std::optional<Frame> next() override;

    std::uint64_t displayedFrames() const { return displayed_; }

private:
    GameWindow& window_;
    engine::Engine& engine_;
    std::unique_ptr<FrameSource> script_;
    float frameTime_;
    FramePacer pacer_;
    std::optional<std::uint64_t> limit_;
    std::uint64_t frames_ = 0;
    std::uint64_t displayed_ = 0;
    int due_ = 0;  // engine frames left to run in this displayed frame
};

}  // namespace orbivore::app
