#pragma once
// Moving a damaged database file out of the way without destroying it, so a fresh one can
// take its place and the old values can still be recovered by hand.

#include <chrono>
#include <filesystem>

#include "engine/result.h"

namespace orbivore::engine {

// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time of `now`), adding "-2",
// "-3", ... while that name, or its "-wal" or "-shm" file left by an earlier move, is
// taken, so nothing is ever overwritten. The "-wal" and "-shm" files next to `file` move
// along under the new name: a stale write-ahead log left beside a fresh database could be
// replayed into it. Gives the new name; a failure says how far the move got.
Result<std::filesystem::path> moveAsideDamagedFile(const std::filesystem::path& file,
                                                   std::chrono::system_clock::time_point now);

}  // namespace orbivore::engine
