#pragma once
// The game services' tables in the preference store's SQLite file: every score submitted
// and every achievement unlocked, with wall-clock times.
//
//   game_scores(entry INTEGER PRIMARY KEY AUTOINCREMENT, leaderboard TEXT, score INTEGER,
//               submitted_ms INTEGER, round INTEGER)
//   game_achievements(achievement TEXT PRIMARY KEY, unlocked_ms INTEGER)
//   game_round_replays(round INTEGER PRIMARY KEY, file TEXT, sha256 TEXT)
//
// Times are milliseconds since 1970-01-01 UTC. An entry number is never reused, even after
// a row is deleted, so whatever belongs to one score (the replay of its round) can live in a
// table of its own keyed by the entry. Names are always bound as parameters.
//
// A round is one stay in a scene; the file numbers them, one above every round it holds, so
// two copies of the game writing at once never share one. `round` is NULL where it is not
// known: scores kept before the file had the column (opening adds it to such a file, its
// rows kept as they are) and scores submitted outside any round.
//
// A round that submitted scores names the replay that played it (docs/replays.md): its file
// name in the data folder's replays/ folder and the SHA-256 of the file as it was written, in
// hex, so an edited replay can be told from the one the round left.
//
// The file belongs to the preference store, which opens (and creates, or moves aside when
// damaged) it first; these tables are opened on a second connection and never create the
// file. A second connection to a WAL database reads and writes beside the first one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/store/preference_database.h"

namespace orbivore::engine {

using WallTime = std::chrono::system_clock::time_point;

struct StoredScore {
    std::int64_t entry = 0;
    std::string leaderboard;
    std::int64_t score = 0;
    WallTime submitted;
    std::optional<std::int64_t> round;  // none: not known, the score stands alone
};

// The round a new score is added to.
struct RoundOfScore {
    enum class Kind {
        Unknown,   // no round is known: the score stands alone
        New,       // the first score of a round the file numbers now
        Numbered,  // a later score of the round `number`
    };
    Kind kind = Kind::Unknown;
    std::int64_t number = 0;
};

struct AddedScore {
    std::int64_t entry = 0;
    std::optional<std::int64_t> round;
};

struct StoredAchievement {
    std::string achievement;
    WallTime unlocked;
};

// The replay a round left, by its file name in replays/ and the SHA-256 of its bytes (hex).
struct RoundReplay {
    std::string file;
    std::string sha256;
    friend bool operator==(const RoundReplay&, const RoundReplay&) = default;
};

struct StoredRecords {
    std::vector<StoredScore> scores;              // in entry order
    std::vector<StoredAchievement> achievements;  // in no particular order
    std::map<std::int64_t, RoundReplay> replays;  // by round
    std::vector<std::string> warnings;            // rows this game cannot read
};

class GameRecordsDatabase;

struct GameRecordsOpening {
    std::unique_ptr<GameRecordsDatabase> database;  // null when `problem` says why
    DatabaseProblem problem;
    StoredRecords stored;
};

class GameRecordsDatabase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    using DatabaseHandle = PreferenceDatabase::DatabaseHandle;
    using StatementHandle = PreferenceDatabase::StatementHandle;

    // Opens the existing file for writing, adds the tables and columns it lacks and reads
    // every row.
    static GameRecordsOpening open(const std::filesystem::path& file);
    // Reads every row writing nothing, neither the file nor a -wal or -shm file beside it.
    // A file without the tables holds no records.
    static Result<StoredRecords> readWithoutWriting(const std::filesystem::path& file);

    GameRecordsDatabase(Passkey, DatabaseHandle database, StatementHandle insertScore,
                        StatementHandle insertAchievement, StatementHandle insertReplay);
    GameRecordsDatabase(const GameRecordsDatabase&) = delete;
    GameRecordsDatabase& operator=(const GameRecordsDatabase&) = delete;
    ~GameRecordsDatabase();

    // Each write is committed when it returns; a failure carries SQLite's message.
    // Gives the new score's entry number and its round's.
    Result<AddedScore> addScore(std::string_view leaderboard, std::int64_t score, WallTime submitted,
                                RoundOfScore round);
    // An achievement already in the table keeps its first time.
    Result<void> addAchievement(std::string_view achievement, WallTime unlocked);
    // Names the replay of a round; a round named again keeps the newer one.
    Result<void> addRoundReplay(std::int64_t round, const RoundReplay& replay);

private:
    // Declared first so it is destroyed last, after the statements that use it.
    DatabaseHandle database_;
    StatementHandle insertScore_;
    StatementHandle insertAchievement_;
    StatementHandle insertReplay_;
};

// Opens the file for writing: GameRecordsDatabase::open, or a stand-in of the tests that
// fails as a read-only or locked file does.
using GameRecordsOpener = std::function<GameRecordsOpening(const std::filesystem::path&)>;

}  // namespace orbivore::engine
