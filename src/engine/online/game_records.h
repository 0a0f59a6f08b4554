#pragma once
// The scores and achievements the game services keep, in memory: what was read from the
// store file at start-up and everything since. The records screens are answered from here.
//
// A leaderboard lists rounds, not submissions: a round that beat the record ten times, ten
// points at a time, is one entry, its best score. So of each round only the best score is
// held here; the store file keeps every one.

#include <cstdint>
#include <map>
#include <optional>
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

    // An entry number for a score the store file does not number: one above every other,
    // or the largest there is once a file holds that one (as an edited or damaged one may);
    // a score kept in memory only is never looked up by its entry.
    std::int64_t nextEntry() const;
    // A round number for a round the store file does not number: one above every other, or
    // none once a file holds the largest there is: the round's scores then stand alone.
    std::optional<std::int64_t> nextRound() const;
    // A score without a round stands alone; one with a round replaces the round's best if
    // it ranks above it.
    void addScore(StoredScore score);
    // False, keeping the first time, when it was unlocked before.
    bool unlock(std::string_view achievement, WallTime unlocked);
    bool isUnlocked(std::string_view achievement) const;

    // Names the replay a round left; a round named again keeps the newer one.
    void linkReplay(std::int64_t round, RoundReplay replay);
    // The replay a round left, or null.
    const RoundReplay* replayOf(std::int64_t round) const;
    const std::map<std::int64_t, RoundReplay>& replays() const { return replays_; }

    // The best score of each round, highest first; equal scores by the earlier submission,
    // then by entry.
    std::vector<LeaderboardEntry> top(std::string_view leaderboard, int count) const;
    // The same, with the entry and the round of each.
    std::vector<StoredScore> topScores(std::string_view leaderboard, int count) const;
    // What these records answer with: each round's best score and every achievement, as
    // records made from them would hold them (a replay keeps them to start from).
    StoredRecords kept() const;
    // The earliest first.
    std::vector<UnlockedAchievement> achievements() const;

    const std::set<std::string>& achievementNames() const { return achievementNames_; }
    // Best score per leaderboard, by logical name.
    const std::map<std::string, std::int64_t>& bestScores() const { return bestScores_; }

private:
    struct Board {
        std::vector<StoredScore> roundBests;              // one per round, and each score without one
        std::map<std::int64_t, std::size_t> bestOfRound;  // round number to its place in roundBests
    };

    std::map<std::string, Board, std::less<>> boards_;
    std::vector<StoredAchievement> achievements_;
    std::set<std::string> achievementNames_;
    std::map<std::int64_t, RoundReplay> replays_;
    std::map<std::string, std::int64_t> bestScores_;
    std::int64_t lastEntry_ = 0;
    std::int64_t lastRound_ = 0;
};

}  // namespace orbivore::engine
