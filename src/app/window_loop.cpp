/*
 * Spreads engine frames over displayed ones: the pacer says how many are due, next() hands out one
 * per call, and once they are used up it shows the result and begins another displayed frame.
 */
#include "app/window_loop.h"

#include <utility>

namespace orbivore::app {

WindowLoop::WindowLoop(GameWindow& window, engine::Engine& engine, std::optional<std::uint64_t> frameLimit)
    : WindowLoop(window, engine, nullptr, 1.0 / kFramesPerSecond, frameLimit) {}

WindowLoop::WindowLoop(GameWindow& window, engine::Engine& engine, std::unique_ptr<FrameSource> script,
                       double frameTime, std::optional<std::uint64_t> frameLimit)
    : window_(window),
      engine_(engine),
      script_(std::move(script)),
      frameTime_(static_cast<float>(frameTime)),
      pacer_(window.clock(), frameTime, window.display()),
      limit_(frameLimit) {}

std::optional<Frame> WindowLoop::next() {
    if (limit_ && frames_ >= *limit_) return std::nullopt;
    // With 2 due, two calls return before the next show; with 0, the loop shows the unchanged game
    // and asks again. The first round has nothing to show yet.
    while (due_ == 0) {
        if (displayed_ > 0) {
            window_.show(engine_);
            pacer_.presented();
        }
        due_ = pacer_.beginDisplayedFrame();
        if (!window_.poll(engine_)) return std::nullopt;
        ++displayed_;
    }
    --due_;
    ++frames_;
    engine::InputFrame input = window_.takeInput();
    if (script_) return script_->next();  // the window's own input is let go
    return Frame{frameTime_, std::move(input)};
}

}  // namespace orbivore::app
