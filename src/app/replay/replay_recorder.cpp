/*
 * Joins the frames, clock readings and scene loads of a running session into one encoded replay
 * for each round that can have one. The current frame stays open in pending_ while the clock's
 * listener adds readings to it, and is encoded when the next frame comes. The world's load
 * notifications end and begin rounds, and endSession ends the last. Each round is composed from a
 * copy of the one encoder, which carries on through the session.
 */
#include "app/replay/replay_recorder.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "app/replay/end_state.h"

namespace orbivore::app {

ReplayRecorder::ReplayRecorder(engine::Engine& engine, engine::OfflineGameServices* services,
                               SessionWallClock& clock, ReplayHeader header, StartState start,
                               std::optional<ReplayFolder> folder)
    : engine_(engine),
      services_(services),
      clock_(clock),
      header_(std::move(header)),
      start_(std::move(start)),
      folder_(std::move(folder)),
      frames_(header_.screenSize),
      screenSize_(header_.screenSize) {
    clock_.setListener([this](std::int64_t reading) {
        // Before the first frame a reading belongs to the start-up, so it goes with the start
        // state.
        if (pending_) {
            pending_->wallClock.push_back(reading);
        } else {
            start_.wallClock.push_back(reading);
        }
    });
    beforeLoad_ = engine_.world().beforeLoad().connect([this] { endRound(); });
    afterLoad_ = engine_.world().afterLoad().connect([this](int) { beginRound(); });
}

ReplayRecorder::~ReplayRecorder() {
    // The listener holds this, and the clock outlives the recorder.
    clock_.setListener({});
    if (pruning_.valid()) pruning_.wait();
}

void ReplayRecorder::frameGiven(const Frame& frame) {
    if (framesGiven_ >= kMostReplayFrames) {
        if (!fullLogged_) {
            fullLogged_ = true;
            engine_.log().warning(fmt::format(
                "This session has run {} frames, as many as a replay holds; its rounds from now on are not "
                "recorded.",
                kMostReplayFrames));
        }
        return;
    }
    // The frame before has finished running, so its readings are complete.
    if (pending_) frames_.add(*pending_);
    pending_ = RecordedFrame{frame.deltaTime, frame.input, std::nullopt, {}};
    const Vec2 size = engine_.rendering().screenSize();
    // A size is noted only in the frame where it changes, starting from the header's; playback
    // carries it forward.
    if (size != screenSize_) {
        pending_->screenSize = size;
        screenSize_ = size;
    }
    ++framesGiven_;
}

void ReplayRecorder::endSession() {
    endRound();
}

void ReplayRecorder::beginRound() {
    // With 120 frames counted at the load, the round's first frame is 121.
    round_ = RoundInfo{++roundsBegun_, engine_.world().name(), engine_.clock().frameCount() + 1, 0};
}

void ReplayRecorder::endRound() {
    if (!round_) return;
    RoundInfo round = std::move(*round_);
    // Emptied at once, so ending again with no round begun in between does nothing.
    round_.reset();
    round.lastFrame = engine_.clock().frameCount();
    // A round that ran no frame played nothing; one past the frames recorded has no replay.
    if (round.lastFrame < round.firstFrame || round.lastFrame > framesGiven_) return;

    const engine::OfflineGameServices::RoundPlay nothingPlayed;
    const engine::OfflineGameServices::RoundPlay& play = services_ ? services_->roundPlay() : nothingPlayed;
    const EndState end = observeEndState(engine_.world(), engine_.clock(), engine_.prefs(), play);
    // The pending frame may still take readings after a load in the middle of it. It is added to a
    // copy here, and to the encoder itself once, by frameGiven.
    FrameEncoder frames = frames_;
    if (pending_) frames.add(*pending_);
    lastReplay_ = composeReplay(header_, start_, round, frames.bytes(), end, endStateDigest(end));
    ++roundsEnded_;
    if (!folder_) return;

    const bool scored = !play.scores.empty();
    if (pruning_.valid()) pruning_.wait();
    const std::optional<std::string> name =
        folder_->write(replayStem(header_.sessionStartMs, round.number, round.scene, scored), lastReplay_);
    if (!name) return;
    std::set<std::string> named;
    if (services_) {
        if (const std::optional<std::int64_t> number = services_->roundNumber(); number && scored)
            services_->linkReplay(*number, {*name, toHex(sha256(lastReplay_))});
        // Collected after the linking, so that the prune is also told the name just linked.
        for (const auto& [number, replay] : services_->records().replays())
            named.insert(replay.file);
    }
    // Should no thread be had, it runs when next waited for: before the next round's replay,
    // or as the recorder goes.
    pruning_ = std::async(std::launch::async | std::launch::deferred,
                          [this, named = std::move(named)] { folder_->prune(named); });
}

}  // namespace orbivore::app
