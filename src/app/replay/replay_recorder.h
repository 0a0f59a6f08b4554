#pragma once
// Records the replay of every round of a session (docs/replays.md).
//
// The recorder hears the world's scene loads: the after-load notification starts a round,
// as it starts one of the game services' records (app::openGame connects that first, so a
// round's scores are numbered before the recorder hears of it), and the start of the next
// load or the end of the session ends it. At a round's end its end state is seen, the
// replay is written to the data folder's replays/ and, when the round submitted scores,
// named in the records with the digest of its file, so the leaderboard entry can be
// checked against it.
//
// Each frame is encoded as the engine is given it; the wall-clock readings the game takes
// while it runs join it. A round's replay is the session's frames up to the round's last.

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "app/frame_source.h"
#include "app/replay/replay.h"
#include "app/replay/replay_folder.h"
#include "app/replay/replay_format.h"
#include "app/replay/session_wall_clock.h"
#include "engine/engine.h"
#include "engine/online/offline_game_services.h"
#include "platform/notification.h"

namespace orbivore::app {

class ReplayRecorder {
public:
    // Make it before the first scene starts. `services`, when not null, are the game's and
    // number its rounds; `folder`, when given, is where the replays go. `clock` must be the
    // one the game services read, and outlive the recorder.
    ReplayRecorder(engine::Engine& engine, engine::OfflineGameServices* services, SessionWallClock& clock,
                   ReplayHeader header, StartState start, std::optional<ReplayFolder> folder);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Right before the engine runs `frame`.
    void frameGiven(const Frame& frame);
    // After the last frame, before the engine shuts down: ends the round in progress.
    void endSession();

    // The replay of the last round that ended, whole; empty before one did.
    const std::string& lastReplay() const { return lastReplay_; }
    std::uint32_t roundsEnded() const { return roundsEnded_; }

private:
    void beginRound();
    void endRound();

    engine::Engine& engine_;
    engine::OfflineGameServices* services_;
    SessionWallClock& clock_;
    ReplayHeader header_;
    StartState start_;
    std::optional<ReplayFolder> folder_;
    FrameEncoder frames_;
    std::optional<RecordedFrame> pending_;  // the frame running now, open for its clock readings
    Vec2 screenSize_;
    std::uint64_t framesGiven_ = 0;
    std::optional<RoundInfo> round_;
    std::uint32_t roundsBegun_ = 0;
    std::uint32_t roundsEnded_ = 0;
    std::string lastReplay_;
    bool fullLogged_ = false;
    Connection beforeLoad_;
    Connection afterLoad_;
    // The replays folder's pruning, disk work that no frame or shutdown waits for. Waited for
    // before the next round's writing, and when the recorder goes (before the folder).
    std::future<void> pruning_;
};

}  // namespace orbivore::app
