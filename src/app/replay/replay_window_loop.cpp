/*
 * Chooses when each recorded frame is handed to the engine. Frames before firstShownFrame_ go out
 * unpaced; after that next() hands out as many as are due, and shows a picture and reads the keys
 * between batches. due_ counts the frames still to hand out, and both the pacer and the step key
 * feed it.
 */
#include "app/replay/replay_window_loop.h"

#include <fmt/format.h>

#include <utility>

#include "platform/input.h"

namespace orbivore::app {

namespace {

// While the rounds before the replayed one run unseen, the window is still heard this often.
constexpr std::uint64_t kFramesBetweenPolls = 240;
constexpr int kPeriod = 46;
constexpr int kAlpha1 = 49;

}  // namespace

ReplayWindowLoop::ReplayWindowLoop(GameWindow& window, engine::Engine& engine,
                                   std::unique_ptr<ReplayFrameSource> replay, std::uint64_t firstShownFrame,
                                   double frameTime)
    : window_(window),
      engine_(engine),
      replay_(std::move(replay)),
      firstShownFrame_(firstShownFrame),
      frameTime_(frameTime > 0 ? frameTime : 1.0 / 60) {
    // Uses the member, not the argument: a frame time of zero or less has become 1/60 there.
    pacer_.emplace(window.clock(), frameTime_, window.display());
}

void ReplayWindowLoop::setSpeed(double speed) {
    if (speed == speed_) return;
    speed_ = speed;
    // At x2 a frame of 1/60 s is paced as 1/120 s; the delta time the game gets stays as recorded.
    pacer_.emplace(window_.clock(), frameTime_ / speed_, window_.display());
}

std::string ReplayWindowLoop::status() const {
    const std::uint64_t frame = replay_->framesGiven();
    const std::uint64_t last = replay_->lastFrame();
    // With the round at frames 101 to 160 and 130 given, this is 30 and the length 60. Before its
    // first frame runs it is 0.
    const std::uint64_t shown = frame >= firstShownFrame_ ? frame - firstShownFrame_ + 1 : 0;
    const std::uint64_t length = last >= firstShownFrame_ ? last - firstShownFrame_ + 1 : 0;
    const std::string state = ended_ ? "END" : paused_ ? "PAUSED" : fmt::format("x{}", speed_);
    return fmt::format("REPLAY {}  frame {}/{}   Space pause   . step   1 x0.5  2 x1  3 x2  4 x4   Esc stop",
                       state, shown, length);
}

void ReplayWindowLoop::showPicture() {
    overlay_ = status();
    window_.setOverlay(overlay_);
    window_.show(engine_);
    pacer_->presented();
}

bool ReplayWindowLoop::steer(const engine::InputFrame& keys) {
    for (int code : keys.keysPressed) {
        if (code == keys::Escape) return false;
        if (code == keys::Space && !ended_) {
            paused_ = !paused_;
        } else if ((code == kPeriod || code == keys::RightArrow) && paused_ && !ended_) {
            // next() then runs this one frame with the pause still on.
            ++due_;
        } else if (code >= kAlpha1 && code < kAlpha1 + 4) {
            // Code 51 gives index 2, which is x2.
            setSpeed(kSpeeds[code - kAlpha1]);
        }
    }
    return true;
}

std::optional<Frame> ReplayWindowLoop::next() {
    // The rounds before the replayed one, unseen.
    if (replay_->framesGiven() + 1 < firstShownFrame_) {
        if (replay_->framesGiven() % kFramesBetweenPolls == 0) {
            if (!window_.poll(engine_)) return std::nullopt;
            if (!steer(window_.takeInput())) return std::nullopt;
        }
        return replay_->next();
    }
    while (true) {
        while (due_ == 0) {
            // On the first pass no displayed frame has begun, so there is nothing to show yet.
            if (displayed_ > 0) showPicture();
            const int frames = pacer_->beginDisplayedFrame();
            // Paused, the time passes unspent; at the end nothing runs.
            due_ = paused_ || ended_ ? 0 : frames;
            // The keys are read after due_ is set, so a step adds to it and is not overwritten.
            if (!window_.poll(engine_)) return std::nullopt;
            if (!steer(window_.takeInput())) return std::nullopt;
            ++displayed_;
        }
        --due_;
        if (std::optional<Frame> frame = replay_->next()) return frame;
        // With nothing due, the loop goes back to showing and polling, and only a stop leaves it.
        ended_ = true;
        due_ = 0;
    }
}

}  // namespace orbivore::app
