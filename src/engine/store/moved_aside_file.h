#pragma once
// Moving a damaged database file out of the way without destroying it, so a fresh one can
// take its place and the old values can still be recovered by hand.

#include <chrono>
#include <filesystem>
#include <string>

namespace orbivore::engine {

struct MoveAsideResult {
    std::filesystem::path movedTo;  // empty when the file was not moved
    std::string failure;            // what went wrong, empty on success
};

// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time of `now`), adding "-2",
// "-3", ... when an earlier moved-aside file already has that name, so none is ever
// overwritten. The "-wal" and "-shm" files next to it move along under the same new name:
// a stale write-ahead log left beside a fresh database could be replayed into it.
MoveAsideResult moveAsideDamagedFile(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now);

}  // namespace orbivore::engine
