#pragma once
// The wall clock the game services read when a score is submitted or an achievement
// unlocked: the one thing outside the frames that the game's records see (their order on
// ties, the dates on the records screen). Live, it reads the machine's clock and hands each
// reading to whoever records the session; playing a replay back, it gives the recorded
// readings back in order, so the records come out as they did.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/store/game_records_database.h"

namespace orbivore::app {

class SessionWallClock {
public:
    using Listener = std::function<void(std::int64_t millisecondsSinceStart)>;

    // The machine's clock, from the session's start now.
    static SessionWallClock live();
    // Gives back readings of a session that started at `sessionStartMs` (ms since 1970).
    static SessionWallClock replaying(std::int64_t sessionStartMs);

    engine::WallTime now();
    std::int64_t sessionStartMs() const { return startMs_; }

    // Live: called with every reading, until set empty.
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Replaying: the readings of what runs next (the start-up, a frame). Readings left of
    // the last ones are dropped; with none left, the last one given is given again.
    void giveBack(const std::vector<std::int64_t>& readings);

private:
    SessionWallClock(bool live, std::int64_t startMs) : live_(live), startMs_(startMs) {}

    bool live_;
    std::int64_t startMs_;
    Listener listener_;
    std::deque<std::int64_t> readings_;
    std::int64_t last_ = 0;
};

}  // namespace orbivore::app
