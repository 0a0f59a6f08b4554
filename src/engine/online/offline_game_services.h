#pragma once
// The game-services platform kept on this machine: unlocked achievements and best scores
// are remembered in memory for the session and written to the log; start-up completes on
// the next frame.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/game_services.h"
#include "platform/log.h"

namespace orbivore::engine {

class OfflineGameServices final : public GameServices {
public:
    using Post = std::function<void(std::function<void()>)>;
    OfflineGameServices(Log& log, Post postToMainThread, std::map<std::string, std::string> identifiers);

    void start(const GameServicesStart& flags) override;
    Listeners<>& startupCompleted() override { return startupCompleted_; }
    void unlockAchievement(std::string_view achievement) override;
    void submitScore(std::string_view leaderboard, std::int64_t score) override;

    const std::set<std::string>& achievements() const { return achievements_; }
    // Best score per leaderboard, by logical name.
    const std::map<std::string, std::int64_t>& bestScores() const { return bestScores_; }
    int startCount() const { return starts_; }

private:
    std::string configured(std::string_view name) const;

    Log& log_;
    Post post_;
    std::map<std::string, std::string, std::less<>> identifiers_;
    Notification<> startupCompleted_;
    std::set<std::string> achievements_;
    std::map<std::string, std::int64_t> bestScores_;
    int starts_ = 0;
};

}  // namespace orbivore::engine
