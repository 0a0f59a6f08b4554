/*
 * Turns wall-clock readings into offsets from the session's start, taken from the machine when
 * live and from a queue when replaying.
 */
#include "app/replay/session_wall_clock.h"

namespace orbivore::app {

namespace {

std::int64_t nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SessionWallClock SessionWallClock::live() {
    return SessionWallClock(true, nowMilliseconds());
}

SessionWallClock SessionWallClock::replaying(std::int64_t sessionStartMs) {
    return SessionWallClock(false, sessionStartMs);
}

engine::WallTime SessionWallClock::now() {
    if (live_) {
        // With a start of 1000 and the machine at 1250 the reading is 250, and a replay adds it to
        // its own start again.
        last_ = nowMilliseconds() - startMs_;
        if (listener_) listener_(last_);
    } else if (!readings_.empty()) {
        last_ = readings_.front();
        readings_.pop_front();
    }
    return engine::WallTime(std::chrono::milliseconds(startMs_ + last_));
}

void SessionWallClock::giveBack(const std::vector<std::int64_t>& readings) {
    readings_.assign(readings.begin(), readings.end());
}

}  // namespace orbivore::app
