#pragma once
// How the records of this machine read as text: on the records screen and on the command
// line alike.

#include <chrono>
#include <string>
#include <vector>

#include "platform/game_services.h"

namespace orbivore {

// The local calendar date of a moment: "2026-12-24".
std::string calendarDate(std::chrono::system_clock::time_point moment);

// One line per entry, ranked from 1 in the order given, scores aligned on the right:
// "1.  430   2026-12-24".
std::vector<std::string> leaderboardLines(const std::vector<LeaderboardEntry>& entries);

// The lines one under the other.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace orbivore
