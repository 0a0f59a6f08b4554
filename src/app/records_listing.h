#pragma once
// --leaderboard NAME and --achievements: the records kept in a data folder, printed as plain
// text instead of a run.

#include <filesystem>
#include <ostream>

#include "app/command_line.h"
#include "app/replay_playback.h"

namespace orbivore::app {

// Prints the leaderboard or the achievements `options` asks for, from the store file in
// `dataFolder`, and gives the exit code. Reads without writing, and a folder without a
// store file holds no records. Leaderboard names come from the content's config.json.
//
// With --verify each leaderboard entry's replay is checked against the digest kept with the
// entry and re-simulated with `playback`, and the entry is marked verified or not, with why;
// the exit code is 0 only when every entry is verified.
int printRecords(const RunOptions& options, const std::filesystem::path& dataFolder,
                 const PlaybackSetup& playback, std::ostream& out, std::ostream& err);

}  // namespace orbivore::app
