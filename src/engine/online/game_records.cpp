/*
 * Indexes scores and achievements as they arrive and answers queries from those indexes. Stored
 * records pass through the same addScore and unlock calls as new ones, so the highest numbers, the
 * best per leaderboard and the place of each round are rebuilt together. Scores stay in arrival
 * order and are ranked only when asked for, while achievements are kept sorted on insertion.
 */
#include "engine/online/game_records.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace orbivore::engine {

namespace {

bool ranksAbove(const StoredScore& left, const StoredScore& right) {
    if (left.score != right.score) return left.score > right.score;
    if (left.submitted != right.submitted) return left.submitted < right.submitted;
    // The entry settles full ties, so scores with different entries have one fixed order.
    return left.entry < right.entry;
}

bool unlockedBefore(const StoredAchievement& left, const StoredAchievement& right) {
    if (left.unlocked != right.unlocked) return left.unlocked < right.unlocked;
    return left.achievement < right.achievement;
}

}  // namespace

GameRecords::GameRecords(StoredRecords stored) {
    // Goes through addScore rather than copying the list, so several stored scores of one round
    // shrink to the best.
    for (StoredScore& score : stored.scores)
        addScore(std::move(score));
    for (const StoredAchievement& achievement : stored.achievements)
        unlock(achievement.achievement, achievement.unlocked);
    replays_ = std::move(stored.replays);
}

void GameRecords::linkReplay(std::int64_t round, RoundReplay replay) {
    replays_[round] = std::move(replay);
}

const RoundReplay* GameRecords::replayOf(std::int64_t round) const {
    const auto found = replays_.find(round);
    return found == replays_.end() ? nullptr : &found->second;
}

std::int64_t GameRecords::nextEntry() const {
    return lastEntry_ == std::numeric_limits<std::int64_t>::max() ? lastEntry_ : lastEntry_ + 1;
}

std::optional<std::int64_t> GameRecords::nextRound() const {
    if (lastRound_ == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    return lastRound_ + 1;
}

void GameRecords::addScore(StoredScore score) {
    // Takes the maximum because entries may come in any order: after 7 and then 3, the last stays
    // 7.
    lastEntry_ = std::max(lastEntry_, score.entry);
    if (score.round) lastRound_ = std::max(lastRound_, *score.round);
    // The first score of a leaderboard is stored as it is, not compared with zero, so a negative
    // one counts.
    const auto [best, fresh] = bestScores_.try_emplace(score.leaderboard, score.score);
    if (!fresh) best->second = std::max(best->second, score.score);
    auto board = boards_.find(score.leaderboard);
    if (board == boards_.end()) board = boards_.emplace(score.leaderboard, Board{}).first;
    std::vector<StoredScore>& bests = board->second.roundBests;
    if (score.round) {
        // Records the index the score gets from push_back below: with two scores held, a new round
        // gets place 2. Places stay right because roundBests only grows or is overwritten in
        // place.
        const auto [place, first] = board->second.bestOfRound.try_emplace(*score.round, bests.size());
        if (!first) {
            StoredScore& roundBest = bests[place->second];
            if (ranksAbove(score, roundBest)) roundBest = std::move(score);
            return;
        }
    }
    bests.push_back(std::move(score));
}

bool GameRecords::unlock(std::string_view achievement, WallTime unlocked) {
    if (!achievementNames_.emplace(achievement).second) return false;
    StoredAchievement entry{std::string(achievement), unlocked};
    // The std::move is only a cast, so upper_bound still reads a whole entry before insert takes
    // it.
    achievements_.insert(std::upper_bound(achievements_.begin(), achievements_.end(), entry, unlockedBefore),
                         std::move(entry));
    return true;
}

bool GameRecords::isUnlocked(std::string_view achievement) const {
    return achievementNames_.count(std::string(achievement)) > 0;
}

std::vector<StoredScore> GameRecords::topScores(std::string_view leaderboard, int count) const {
    const auto board = boards_.find(leaderboard);
    // A negative count must stop here, since the cast below would turn it into a huge size.
    if (board == boards_.end() || count <= 0) return {};
    const std::vector<StoredScore>& bests = board->second.roundBests;
    std::vector<StoredScore> best(std::min(bests.size(), static_cast<std::size_t>(count)));
    // Ranks into a copy, because reordering roundBests would break the places held in bestOfRound.
    std::partial_sort_copy(bests.begin(), bests.end(), best.begin(), best.end(), ranksAbove);
    return best;
}

StoredRecords GameRecords::kept() const {
    StoredRecords kept;
    for (const auto& [name, board] : boards_)
        kept.scores.insert(kept.scores.end(), board.roundBests.begin(), board.roundBests.end());
    // The boards were appended one after another by name; sorting by entry mixes them back into a
    // single sequence.
    std::sort(kept.scores.begin(), kept.scores.end(),
              [](const StoredScore& left, const StoredScore& right) { return left.entry < right.entry; });
    kept.achievements = achievements_;
    kept.replays = replays_;
    return kept;
}

std::vector<LeaderboardEntry> GameRecords::top(std::string_view leaderboard, int count) const {
    const std::vector<StoredScore> best = topScores(leaderboard, count);
    std::vector<LeaderboardEntry> entries;
    entries.reserve(best.size());
    for (const StoredScore& score : best)
        entries.push_back({score.score, score.submitted});
    return entries;
}

std::vector<UnlockedAchievement> GameRecords::achievements() const {
    std::vector<UnlockedAchievement> unlocked;
    unlocked.reserve(achievements_.size());
    for (const StoredAchievement& achievement : achievements_)
        unlocked.push_back({achievement.achievement, achievement.unlocked});
    return unlocked;
}

}  // namespace orbivore::engine
