#include "engine/online/offline_game_services.h"

#include <algorithm>

#include <fmt/format.h>

namespace orbivore::engine {

OfflineGameServices::OfflineGameServices(Log& log, Post postToMainThread,
                                         std::map<std::string, std::string> identifiers)
    : log_(log), post_(std::move(postToMainThread)), identifiers_(identifiers.begin(), identifiers.end()) {}

std::string OfflineGameServices::configured(std::string_view name) const {
    auto it = identifiers_.find(name);
    return it == identifiers_.end() ? std::string(name) : it->second;
}

void OfflineGameServices::start(const GameServicesStart&) {
    ++starts_;
    post_([this] { startupCompleted_.raise(); });
}

void OfflineGameServices::unlockAchievement(std::string_view achievement) {
    if (achievements_.insert(std::string(achievement)).second)
        log_.info(fmt::format("Achievement {} ({}) unlocked", achievement, configured(achievement)));
}

void OfflineGameServices::submitScore(std::string_view leaderboard, std::int64_t score) {
    auto& best = bestScores_[std::string(leaderboard)];
    best = std::max(best, score);
}

}  // namespace orbivore::engine
