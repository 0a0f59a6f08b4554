#pragma once
// How to open an SQLite file for reading without writing anything beside it.

#include <filesystem>
#include <string>
#include <vector>

namespace orbivore::engine {

// The URI that opens `file` read-only (with SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) and
// creates no -wal or -shm file beside it.
//
// A read-only connection to a database in WAL mode creates the -wal and -shm files when
// the folder allows it, and leaves them behind. Opened as immutable, SQLite reads the main
// file alone and takes no locks, which is right while nothing beside it can hold newer
// commits or tell of a program writing: no rollback journal, no log with its index. When
// those are there, it reads with locks through them, and creates nothing either.
std::string readOnlyLocation(const std::filesystem::path& file);

// The URIs to try in turn: readOnlyLocation, then, when that reads through the locks and the
// log beside the file holds no commit (it is missing or empty, as a writer that could not
// start leaves it), the immutable one. Reading through the locks needs room to grow the -shm
// file, which a full disk refuses; the main file alone then holds the whole database.
std::vector<std::string> readOnlyLocations(const std::filesystem::path& file);

}  // namespace orbivore::engine
