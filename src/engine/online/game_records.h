#pragma once
// The scores and achievements the game services keep, in memory: what was read from the
// store file at start-up and everything since. The records screens are answered from here.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/game_records_database.h"
#include "platform/game_services.h"

namespace orbivore::engine {

class GameRecords {
public:
    explicit GameRecords(StoredRecords stored = {});

    // An entry number for a score the store file does not number: one above every other.
    std::int64_t nextEntry() const { return lastEntry_ + 1; }
    void addScore(StoredScore score);
    // False, keeping the first time, when it was unlocked before.
    bool unlock(std::string_view achievement, WallTime unlocked);
    bool isUnlocked(std::string_view achievement) const;

    // Highest first; equal scores by the earlier submission, then by entry.
    std::vector<LeaderboardEntry> top(std::string_view leaderboard, int count) const;
    // The earliest first.
    std::vector<UnlockedAchievement> achievements() const;

    const std::set<std::string>& achievementNames() const { return achievementNames_; }
    // Best score per leaderboard, by logical name.
    const std::map<std::string, std::int64_t>& bestScores() const { return bestScores_; }

private:
    std::map<std::string, std::vector<StoredScore>, std::less<>> scores_;
    std::vector<StoredAchievement> achievements_;
    std::set<std::string> achievementNames_;
    std::map<std::string, std::int64_t> bestScores_;
    std::int64_t lastEntry_ = 0;
};

}  // namespace orbivore::engine
