#pragma once
// The data folder's replays/: one file per round, named by when its session started, the
// round's place in it and its scene (20261224-153012-123-r00001-timer2.orbivore-replay),
// with "-scored" at the end of the stem when the round submitted a score. Names sort as
// the rounds were played.
//
// The newest kKeptReplays files are kept, and besides them every replay of a round that
// submitted a score and every one a leaderboard entry names: pruning never deletes the
// replay behind a record.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace orbivore::app {

inline constexpr std::string_view kReplayFolderName = "replays";

class ReplayFolder {
public:
    static constexpr std::size_t kKeptReplays = 50;

    ReplayFolder(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {}

    // Writes `bytes` whole to a new file of that stem ("-2", "-3", ... when the name is
    // taken: nothing is overwritten) and gives its name. A folder or file that cannot be
    // written is logged once, and nothing is given.
    std::optional<std::string> write(const std::string& stem, std::string_view bytes);
    // Deletes the replays past the newest kKeptReplays, but those of scored rounds and
    // those `kept` names.
    void prune(const std::set<std::string>& kept);

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    Log& log_;
    bool failureLogged_ = false;
};

// The stem of a round's replay file (see above).
std::string replayStem(std::int64_t sessionStartMs, std::uint32_t round, std::string_view scene, bool scored);

}  // namespace orbivore::app
